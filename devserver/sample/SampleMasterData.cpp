#include "devserver/sample/SampleMasterData.h"

#include "devserver/RecordFill.h"
#include "game/api/model/MasterData.h"
#include "game/api/model/records/Json.h"

namespace devserver::sample {

using namespace Wamelo::OpenApi::Model;

const std::vector<MessageText>& MessageTexts() {
    static const std::vector<MessageText> texts = {
#include "devserver/sample/MessageTexts.inc"
    };
    return texts;
}

std::string MasterDataJson(int localeId) {
    MasterData data = Filled<MasterData>();
    auto messages = std::make_shared<std::vector<std::shared_ptr<Message>>>();
    for (const MessageText& text : MessageTexts()) {
        const char* words = localeId == 2 ? text.En : localeId == 3 ? text.Tw : text.Ja;
        messages->push_back(std::make_shared<Message>(text.Id, std::string(words)));
    }
    data.SetMessage(messages);
    return Wamelo::Json::Write(data);
}

}  // namespace devserver::sample
