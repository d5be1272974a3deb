// The remote asset catalog of the sample catalogue and its bundles: generated pictures for
// every address scheme and the entries each scene, dialog and template builder loads.
#pragma once

#include <map>
#include <string>

namespace devserver::sample {

// Name under the asset base -> bytes: "catalog.json" and "bundles/NAME.bundle".
std::map<std::string, std::string> AssetFiles(const std::string& localhostPrefix);

}  // namespace devserver::sample
