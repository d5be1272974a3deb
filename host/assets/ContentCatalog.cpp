/*
 * Turns a JSON catalog into shared location objects that point at one another. Parse reads the
 * bundles first, into a temporary map by key, then the assets, whose dependency pointers come from
 * that map, so an asset can only name a bundle listed in the same document. The first broken rule
 * throws through Fail, and no partly filled catalog comes out. Find and WithLabel afterwards only
 * read what Parse built.
 */
#include "host/assets/ContentCatalog.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cctype>

#include "host/assets/AssetErrors.h"

namespace host {

// ParseType compares against these words, so a change here also changes which type names a catalog
// may use.
const char* ToString(ResourceType type) {
    switch (type) {
        case ResourceType::Texture: return "Texture";
        case ResourceType::Sprite: return "Sprite";
        case ResourceType::Template: return "Template";
        case ResourceType::Scene: return "Scene";
        case ResourceType::AssetBundle: return "AssetBundle";
        case ResourceType::Text: return "Text";
        case ResourceType::Font: return "Font";
        case ResourceType::Material: return "Material";
        case ResourceType::DataAsset: return "DataAsset";
    }
    return "?";
}

namespace {

[[noreturn]] void Fail(const std::string& what) { throw AssetException("Asset catalog: " + what); }

// An absent member and a null one count alike: an error when required, otherwise an empty string.
// A required member that is present but empty passes.
std::string String(const rapidjson::Value& obj, const char* member, const std::string& where, bool required = true) {
    auto it = obj.FindMember(member);
    if (it == obj.MemberEnd() || it->value.IsNull()) {
        if (required) Fail(where + " has no \"" + member + "\"");
        return {};
    }
    if (!it->value.IsString()) Fail(where + ": \"" + member + "\" is not a string");
    // The explicit length keeps text that follows an embedded NUL character.
    return {it->value.GetString(), it->value.GetStringLength()};
}

std::vector<std::string> Strings(const rapidjson::Value& obj, const char* member, const std::string& where) {
    std::vector<std::string> out;
    auto it = obj.FindMember(member);
    if (it == obj.MemberEnd() || it->value.IsNull()) return out;
    if (!it->value.IsArray()) Fail(where + ": \"" + member + "\" is not a list");
    for (const auto& v : it->value.GetArray()) {
        if (!v.IsString()) Fail(where + ": \"" + member + "\" holds a non-string");
        out.emplace_back(v.GetString(), v.GetStringLength());
    }
    return out;
}

bool IsWebUrl(const std::string& url) {
    std::string lower(url.substr(0, 8));
    // The unsigned char parameter matters: tolower is undefined for negative char values.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

ResourceType ParseType(const std::string& s, const std::string& where) {
    // AssetBundle is not in this list, so an asset entry that claims that type is refused as
    // unknown. The match is case-sensitive.
    for (auto t : {ResourceType::Texture, ResourceType::Sprite, ResourceType::Template, ResourceType::Scene,
                   ResourceType::Text, ResourceType::Font, ResourceType::Material, ResourceType::DataAsset})
        if (s == ToString(t)) return t;
    Fail(where + ": unknown type \"" + s + "\"");
}

}  // namespace

ContentCatalog ContentCatalog::Parse(std::string_view json) {
    rapidjson::Document doc;
    doc.Parse(json.data(), json.size());
    if (doc.HasParseError())
        Fail(std::string("not JSON (") + rapidjson::GetParseError_En(doc.GetParseError()) + " at " +
             std::to_string(doc.GetErrorOffset()) + ")");
    if (!doc.IsObject()) Fail("the document is not an object");

    ContentCatalog c;
    c.version_ = String(doc, "version", "the catalog", false);

    std::map<std::string, LocationPtr> bundles;
    // An absent list is accepted but a null one is not, unlike the optional members read by String
    // and Strings.
    if (auto it = doc.FindMember("bundles"); it != doc.MemberEnd()) {
        if (!it->value.IsArray()) Fail("\"bundles\" is not a list");
        for (const auto& b : it->value.GetArray()) {
            if (!b.IsObject()) Fail("a bundle is not an object");
            auto loc = std::make_shared<ResourceLocation>();
            loc->PrimaryKey = String(b, "key", "a bundle");
            const std::string where = "bundle \"" + loc->PrimaryKey + "\"";
            loc->InternalId = String(b, "url", where);
            if (!IsWebUrl(loc->InternalId)) Fail(where + ": the url is not http or https");
            loc->Type = ResourceType::AssetBundle;
            auto size = b.FindMember("size");
            if (size == b.MemberEnd() || !size->value.IsInt64() || size->value.GetInt64() < 0)
                Fail(where + ": \"size\" is not a byte count");
            loc->Size = size->value.GetInt64();
            loc->Hash = String(b, "hash", where, false);
            // emplace leaves an existing entry alone and reports false, which is how a repeated
            // key is caught.
            if (!bundles.emplace(loc->PrimaryKey, loc).second) Fail(where + " is listed twice");
            c.bundles_.push_back(loc);
        }
    }

    if (auto it = doc.FindMember("assets"); it != doc.MemberEnd()) {
        if (!it->value.IsArray()) Fail("\"assets\" is not a list");
        for (const auto& a : it->value.GetArray()) {
            if (!a.IsObject()) Fail("an asset is not an object");
            auto loc = std::make_shared<ResourceLocation>();
            loc->PrimaryKey = String(a, "key", "an asset");
            const std::string where = "asset \"" + loc->PrimaryKey + "\"";
            loc->Type = ParseType(String(a, "type", where), where);
            loc->InternalId = String(a, "entry", where, false);
            // An omitted, null or empty entry falls back to the asset's key.
            if (loc->InternalId.empty()) loc->InternalId = loc->PrimaryKey;
            loc->Labels = Strings(a, "labels", where);
            std::vector<std::string> deps;
            const std::string own = String(a, "bundle", where);
            // The asset's own bundle goes in first and repeats are dropped: bundle "icons" with
            // dependencies ["shared", "icons", "shared"] gives icons, shared.
            deps.push_back(own);
            for (auto& d : Strings(a, "dependencies", where))
                if (std::find(deps.begin(), deps.end(), d) == deps.end()) deps.push_back(std::move(d));
            for (const auto& d : deps) {
                auto b = bundles.find(d);
                if (b == bundles.end()) Fail(where + " names the unknown bundle \"" + d + "\"");
                loc->Dependencies.push_back(b->second);
            }
            // Assets and bundles share one key space, so an asset may not reuse a bundle's key
            // either.
            if (c.byKey_.count(loc->PrimaryKey) || bundles.count(loc->PrimaryKey))
                Fail(where + " is listed twice");
            c.byKey_.emplace(loc->PrimaryKey, loc);
            c.assets_.push_back(loc);
        }
    }
    return c;
}

LocationPtr ContentCatalog::Find(const std::string& key) const {
    auto it = byKey_.find(key);
    return it == byKey_.end() ? nullptr : it->second;
}

// Scans the assets in catalog order; a label that nobody carries gives an empty list.
std::vector<LocationPtr> ContentCatalog::WithLabel(const std::string& label) const {
    std::vector<LocationPtr> out;
    for (const auto& a : assets_)
        if (std::find(a->Labels.begin(), a->Labels.end(), label) != a->Labels.end()) out.push_back(a);
    return out;
}

}  // namespace host
