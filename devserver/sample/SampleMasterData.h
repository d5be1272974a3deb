// The master data document of the sample catalogue, per language.
#pragma once

#include <string>
#include <vector>

namespace devserver::sample {

std::string MasterDataJson(int localeId);
// Every message id the client shows, with its text in that language ("{0}" items kept).
struct MessageText {
    int Id;
    const char* Ja;
    const char* En;
    const char* Tw;
};
const std::vector<MessageText>& MessageTexts();

}  // namespace devserver::sample
