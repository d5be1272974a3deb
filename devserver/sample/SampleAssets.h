// The remote asset catalog of the sample catalogue and its bundles: a generated picture for
// every picture address of the catalogue table and template data for every scene and stored
// template, in three bundles.
#pragma once

#include <map>
#include <string>

namespace devserver::sample {

// Name under the asset base -> bytes: "catalog.json" (the catalog, whose bundle locations start
// with `localhostPrefix`) and "bundles/NAME.bundle".
std::map<std::string, std::string> AssetFiles(const std::string& localhostPrefix);

}  // namespace devserver::sample
