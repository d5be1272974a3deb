// The managed file store's table of contents as it is read back from disk: whatever the
// text, reading ends in a table whose compact form reads back to the same table.
#include <map>
#include <string>
#include <vector>

#include "framework/storage/FileSystemToc.h"
#include "fuzz/FuzzTarget.h"

namespace {

std::string Refusal(const std::string& path) {
    if (!path.empty() && path.front() == '/') return "absolute";
    if (path.find("..") != std::string::npos) return "dot-dot";
    return {};
}

std::map<std::string, std::string> Entries(const Pallex::FileSystemToc& toc) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : toc) entries[entry.Path()] = entry.Tag() + '\n' + entry.VersionString();
    return entries;
}

}  // namespace

WAMELO_FUZZ_TARGET(file_store_toc) {
    Pallex::FileSystemToc toc;
    std::vector<std::string> notes;
    std::string failure;
    if (!Pallex::FileSystemToc::Read(wamelo::fuzz::Text(data), toc, Refusal, notes, failure)) return;
    WAMELO_FUZZ_CHECK(failure.empty());
    std::string compact = "1,4\n";
    for (const auto& entry : toc) {
        WAMELO_FUZZ_CHECK(Refusal(entry.Path()).empty());
        compact += entry.ToCsvString() + "\n";
    }
    Pallex::FileSystemToc again;
    WAMELO_FUZZ_CHECK(Pallex::FileSystemToc::Read(compact, again, Refusal, notes, failure));
    WAMELO_FUZZ_CHECK(Entries(again) == Entries(toc));
}

WAMELO_FUZZ_SEEDS(file_store_toc) {
    return {
        "1,4\n",
        "1,4\nM,a/b.png,img,3\nM,c.bin,,x\nR,c.bin,,\n",
        "\xEF\xBB\xBF" "1,4\r\nM,a,t,1\r\nM,short,t\n\nX,odd,t,1\nM,b,t,2\rM,a,u,6\n1,4\nM,a,t,7",
        "1,4\nM,../escape,t,1\nM,/abs,t,1\nR,unknown,,\n",
        "1,2\nR,a\nM,b\n",
        "1,x\n",
        "1,4,0\nM,a,t,1\n",
        "1,5\nM,a,t,1,extra\n",
    };
}
