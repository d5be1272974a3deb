#include "devserver/sample/SampleAssets.h"

namespace devserver::sample {

std::map<std::string, std::string> AssetFiles(const std::string& localhostPrefix) {
    (void)localhostPrefix;
    std::map<std::string, std::string> files;
    files["catalog.json"] = R"({"version":"1","bundles":[],"assets":[]})";
    return files;
}

}  // namespace devserver::sample
