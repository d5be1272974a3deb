/*
 * Produces a catalogue of master data documents and asset files, moves its dates to another day,
 * and stores it in or loads it from a directory. Generate keeps its results in process-wide caches
 * behind a mutex. WriteTo and ReadFrom share a text index that lists each stored file, so its line
 * format has to change in both at once. DatedFrom links the two uses: it travels through the index
 * and tells Redate how far the documents have to move.
 */
#include "devserver/sample/SampleCatalogue.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include "devserver/sample/SampleAssets.h"
#include "devserver/sample/SampleMasterData.h"
#include "game/api/model/MasterData.h"
#include "game/api/model/records/Json.h"

namespace devserver::sample {
namespace {

constexpr const char* kIndex = "catalogue.index";

// Accepts a relative name with "/" between its parts and refuses backslashes, empty parts, "." and
// "..". So "bundles/title.bundle" passes, while "a//b" and "../a" do not.
bool SafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    std::size_t start = 0;
    // The "<=" gives a trailing slash one more round: for "a/" start reaches 2, the size, and the
    // empty last part is refused.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("sample catalogue: cannot read " + file.string());
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The one check after the write also catches a file that could not be opened, since a failed
// stream stays failed.
void WriteWhole(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("sample catalogue: cannot write " + file.string());
}

}  // namespace

Catalogue Generate(const std::string& localhostPrefix, std::int64_t nowUnixSeconds) {
    // The same every time for a prefix (the assets) and a day (the master data), so a process
    // builds each once.
    static std::mutex mutex;
    static std::map<std::string, std::map<std::string, std::string>> assets;
    static std::map<std::int64_t, std::map<int, std::string>> masterData;
    // Both the cache key and the date given to the documents, so that calls within one dating day
    // share an entry.
    const std::int64_t day = DatingDay(nowUnixSeconds);
    // Held during the building as well: a second caller for the same new key waits and then finds
    // the entry instead of building it again.
    std::lock_guard lock(mutex);
    auto a = assets.find(localhostPrefix);
    if (a == assets.end()) a = assets.emplace(localhostPrefix, AssetFiles(localhostPrefix)).first;
    auto m = masterData.find(day);
    if (m == masterData.end()) {
        std::map<int, std::string> documents;
        for (int locale : {1, 2, 3}) documents[locale] = MasterDataJson(locale, day);
        m = masterData.emplace(day, std::move(documents)).first;
    }
    Catalogue catalogue;
    catalogue.MasterData = m->second;
    catalogue.Assets = a->second;
    catalogue.DatedFrom = day;
    return catalogue;
}

// A catalogue with no dating day is left as it is, since there is nothing to measure the shift
// from.
void Redate(Catalogue& catalogue, std::int64_t nowUnixSeconds) {
    if (!catalogue.DatedFrom) return;
    const std::int64_t day = DatingDay(nowUnixSeconds);
    // Negative when the clock is now before the stored day; the dates then move back.
    const std::int64_t shift = day - *catalogue.DatedFrom;
    if (shift == 0) return;
    for (auto& [locale, json] : catalogue.MasterData) {
        auto data = Wamelo::Json::Read<Wamelo::OpenApi::Model::MasterData>(json);
        ShiftDates(data, shift);
        json = Wamelo::Json::Write(data);
    }
    // Without this the next call would measure from the old day and shift the same dates again.
    catalogue.DatedFrom = day;
}

// Writes lines such as "M 2 masterdata/2.json" and "A bundles/title.bundle". The reader splits on
// whitespace, so names have to be free of it. Master data names are relative to the directory,
// asset names to its "assets" folder.
void WriteTo(const Catalogue& catalogue, const std::filesystem::path& dir) {
    std::ostringstream index;
    if (catalogue.DatedFrom) index << "D " << *catalogue.DatedFrom << '\n';
    for (const auto& [locale, json] : catalogue.MasterData) {
        const std::string name = "masterdata/" + std::to_string(locale) + ".json";
        WriteWhole(dir / name, json);
        index << "M " << locale << ' ' << name << '\n';
    }
    for (const auto& [name, bytes] : catalogue.Assets) {
        if (!SafeName(name)) throw std::runtime_error("sample catalogue: bad file name " + name);
        WriteWhole(dir / "assets" / name, bytes);
        index << "A " << name << '\n';
    }
    // Comes last, once every file it names has been written.
    WriteWhole(dir / kIndex, index.str());
}

// Stops with an exception at the first entry it can't accept or file it can't read, so no partly
// filled catalogue is returned. An index without a "D" line is accepted and leaves DatedFrom
// unset.
Catalogue ReadFrom(const std::filesystem::path& dir) {
    Catalogue catalogue;
    std::istringstream index(ReadWhole(dir / kIndex));
    std::string kind;
    while (index >> kind) {
        if (kind == "D") {
            std::int64_t day = 0;
            // Takes one "D" line at most, and only a value that DatingDay maps to itself, because
            // Redate subtracts it from another result of DatingDay.
            if (!(index >> day) || catalogue.DatedFrom || day != DatingDay(day))
                throw std::runtime_error("sample catalogue: bad index entry");
            catalogue.DatedFrom = day;
        } else if (kind == "M") {
            int locale = 0;
            std::string name;
            index >> locale >> name;
            // Covers a damaged line as well: if the locale is no number or the name is missing,
            // name stays empty and is refused.
            if (!SafeName(name)) throw std::runtime_error("sample catalogue: bad index entry");
            catalogue.MasterData[locale] = ReadWhole(dir / name);
        } else if (kind == "A") {
            std::string name;
            index >> name;
            if (!SafeName(name)) throw std::runtime_error("sample catalogue: bad index entry");
            catalogue.Assets[name] = ReadWhole(dir / "assets" / name);
        } else {
            throw std::runtime_error("sample catalogue: bad index entry");
        }
    }
    return catalogue;
}

}  // namespace devserver::sample
