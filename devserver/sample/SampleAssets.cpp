/*
 * Builds the asset files in memory: one bundle for each row of kBundles and a JSON catalog that
 * describes them. The address list is computed once and walked twice, first to fill the bundles
 * and then to list the assets, so both sides name the same entries. File contents are derived from
 * the addresses alone, by Picture or TemplateData. The catalog is streamed in order, which is why
 * the bundles, whose hashes feed the version, come before the version itself.
 */
#include "devserver/sample/SampleAssets.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <vector>

#include "devserver/Crypto.h"
#include "devserver/sample/CatalogueEntries.h"
#include "devserver/sample/SampleMasterData.h"
#include "host/assets/BundleArchive.h"
#include "host/graphics/ImageConversion.h"

namespace devserver::sample {
namespace {

constexpr int kPictureSize = 32;
// A journey photo's background is larger than the characters painted into it.
constexpr int kBackgroundWidth = 128;
constexpr int kBackgroundHeight = 96;

// A square in a colour of its own (taken from the address), framed darker, so that pictures
// tell apart on screen; a photo background is a wider rectangle.
std::vector<std::uint8_t> Picture(const std::string& address) {
    const std::string hash = crypto::Sha256Hex(address);
    // Reads two hex digits of the hash and maps 0..255 to 96..223: "00" gives 96, "ff" gives 127 +
    // 96 = 223. The fill is thus never dark, and the frame at half its value (48..111) stands out
    // against it.
    auto channel = [&](std::size_t at) {
        return static_cast<std::uint8_t>(std::stoi(hash.substr(at, 2), nullptr, 16) / 2 + 96);
    };
    const host::Color32 fill{channel(0), channel(2), channel(4), 255};
    const host::Color32 frame{static_cast<std::uint8_t>(fill.r / 2), static_cast<std::uint8_t>(fill.g / 2),
                              static_cast<std::uint8_t>(fill.b / 2), 255};
    // With a start position of 0, rfind can match only at the beginning, so this is a prefix test:
    // "Sprites/Picture/Bg/10002" becomes 128 by 96, other addresses 32 by 32.
    const bool background = address.rfind("Sprites/Picture/Bg/", 0) == 0;
    const int width = background ? kBackgroundWidth : kPictureSize;
    const int height = background ? kBackgroundHeight : kPictureSize;
    host::Texture2D texture(width, height, fill);
    // The frame is two pixels thick: on a side of 32 it covers 0, 1, 30 and 31. The corners are
    // painted by both loops in the same colour.
    for (int x = 0; x < width; ++x)
        for (int edge : {0, 1, height - 2, height - 1}) texture.SetPixel(x, edge, frame);
    for (int y = 0; y < height; ++y)
        for (int edge : {0, 1, width - 2, width - 1}) texture.SetPixel(edge, y, frame);
    return host::ImageConversion::EncodeToPNG(texture);
}

// The content is a JSON object holding just the address, such as {"address":"Scene/TitleScene"},
// so each template's bytes differ from the others'.
std::vector<std::uint8_t> TemplateData(const std::string& address) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("address");
    writer.String(address.c_str());
    writer.EndObject();
    return std::vector<std::uint8_t>(buffer.GetString(), buffer.GetString() + buffer.GetSize());
}

bool IsPicture(EntryKind kind) { return kind == EntryKind::Picture || kind == EntryKind::TitlePicture; }

struct BundleOf {
    EntryKind Kind;
    const char* Key;
    const char* Type;
    const char* Extension;
};
// Each entry kind has its row here, and a new kind needs one as well: AssetFiles looks the row up
// by kind and uses it without a further test. The order of the rows counts too, since it decides
// the order in which the hashes are joined for the version.
const BundleOf kBundles[] = {
    {EntryKind::Picture, "pictures", "Sprite", ".png"},
    {EntryKind::TitlePicture, "title", "Sprite", ".png"},
    {EntryKind::Template, "templates", "Template", ".json"},
    {EntryKind::Scene, "scenes", "Scene", ".json"},
};

}  // namespace

std::map<std::string, std::string> AssetFiles(const std::string& localhostPrefix) {
    const std::vector<CatalogueAddress> addresses = CatalogueAddresses(BuildMasterData(1));
    std::map<std::string, std::string> files;

    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> catalog(buffer);
    catalog.StartObject();
    std::string versionSource;
    catalog.Key("bundles");
    catalog.StartArray();
    for (const BundleOf& bundle : kBundles) {
        host::BundleArchive archive;
        // Addresses are unique in the list, so no entry name is added to an archive twice.
        for (const CatalogueAddress& entry : addresses)
            if (entry.Kind == bundle.Kind)
                archive.Add(entry.Address + bundle.Extension,
                            IsPicture(entry.Kind) ? Picture(entry.Address) : TemplateData(entry.Address));
        const host::BundleArchive::Bytes bytes = archive.Write();
        const std::string data(bytes.begin(), bytes.end());
        // Size and hash are taken from the finished archive, the very bytes stored under the
        // bundle's name, so they describe what is handed out.
        const std::string hash = crypto::Sha256Hex(data);
        versionSource += hash;
        files[std::string("bundles/") + bundle.Key + ".bundle"] = data;
        catalog.StartObject();
        catalog.Key("key");
        catalog.String(bundle.Key);
        catalog.Key("url");
        // The path after the prefix repeats the name used in the file map; change both together or
        // the catalog points at nothing.
        catalog.String((localhostPrefix + "/bundles/" + bundle.Key + ".bundle").c_str());
        catalog.Key("size");
        catalog.Int64(static_cast<std::int64_t>(data.size()));
        catalog.Key("hash");
        catalog.String(hash.c_str());
        catalog.EndObject();
    }
    catalog.EndArray();
    catalog.Key("assets");
    catalog.StartArray();
    for (const CatalogueAddress& entry : addresses) {
        const BundleOf* bundle = nullptr;
        for (const BundleOf& b : kBundles)
            if (b.Kind == entry.Kind) bundle = &b;
        catalog.StartObject();
        catalog.Key("key");
        catalog.String(entry.Address.c_str());
        catalog.Key("type");
        catalog.String(bundle->Type);
        catalog.Key("bundle");
        catalog.String(bundle->Key);
        catalog.Key("entry");
        // Must be spelled as in archive.Add above, address plus extension, for the entry to be
        // found in its bundle.
        catalog.String((entry.Address + bundle->Extension).c_str());
        if (IsPicture(entry.Kind)) {
            catalog.Key("labels");
            catalog.StartArray();
            catalog.String("#Sprite");
            catalog.EndArray();
        }
        catalog.EndObject();
    }
    catalog.EndArray();
    catalog.Key("version");
    // The first 16 hex digits of a hash over the joined bundle hashes. A change in any bundle's
    // bytes changes it; another prefix does not, because the locations are not part of the source.
    catalog.String(crypto::Sha256Hex(versionSource).substr(0, 16).c_str());
    catalog.EndObject();
    files["catalog.json"] = std::string(buffer.GetString(), buffer.GetSize());
    return files;
}

}  // namespace devserver::sample
