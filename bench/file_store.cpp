// The managed file store: registering an existing file (one journal row forced to disk)
// against a bare write, fsync and rename of a small file in the same directory, and
// opening a store of 10,000 entries. Runs in a new directory under TMPDIR; point TMPDIR at
// a real disk, since a memory file system makes every fsync free.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/core/Logger.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/platform/Platform.h"
#include "framework/storage/FileSystem.h"
#include "host/android/Device.h"

namespace {

std::string Directory(const std::string& id) { return Pallex::Platform::GetPersistentDirectoryPath(id); }

void WriteSmallFile(const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << std::string(64, 'x');
}

// The fsync comes before the rename, so the 64 bytes are forced to disk before the target name
// points at them. From the second pass on, the rename replaces the previous pass's target.
void BM_BareWriteFsyncRename(benchmark::State& state) {
    const std::string directory = Directory("bare");
    const std::string temporary = directory + "/file.tmp";
    const std::string target = directory + "/file.bin";
    const std::string bytes(64, 'x');
    for (auto _ : state) {
        // The rename below takes the temporary name away, so each pass creates a new file here.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::fsync(fd) != 0) {
            state.SkipWithError("write failed");
            break;
        }
        ::close(fd);
        if (std::rename(temporary.c_str(), target.c_str()) != 0) {
            state.SkipWithError("rename failed");
            break;
        }
    }
}
// Waiting for the disk in fsync uses hardly any CPU time, so the wall clock is what has to be
// measured.
BENCHMARK(BM_BareWriteFsyncRename)->UseRealTime();

void BM_ModifyExistingFile(benchmark::State& state) {
    auto store = Pallex::FileSystem::Create("modify");
    WriteSmallFile(store->FullPath("file.bin", false));
    int version = 0;
    for (auto _ : state) {
        // The version rises with each pass (1, 2, 3), so no call repeats the row before it.
        if (!store->Modify("file.bin", "tag", ++version)) {
            state.SkipWithError("modify failed");
            break;
        }
    }
    store->Dispose();
}
BENCHMARK(BM_ModifyExistingFile)->UseRealTime();

void BM_OpenStoreOf10000Entries(benchmark::State& state) {
    // The inner block closes the stream, which flushes the rows to disk files before the first
    // Create looks for them.
    const std::string directory = Directory("open10000");
    {
        std::ofstream toc(directory + "/toc", std::ios::binary | std::ios::trunc);
        toc << "1,4\n";
        for (int i = 0; i < 10000; ++i) {
            // For i = 17 the row reads M,assets/bundle17.bin,tag1,17: 10000 distinct paths share
            // 16 tags.
            toc << "M,assets/bundle" << i << ".bin,tag" << (i % 16) << "," << i << "\n";
        }
    }
    for (auto _ : state) {
        auto store = Pallex::FileSystem::Create("open10000");
        // A store that dropped rows would open faster, so a wrong count ends the run with an
        // error.
        if (store->Count() != 10000) {
            state.SkipWithError("entries lost");
            break;
        }
        store->Dispose();
    }
}
BENCHMARK(BM_OpenStoreOf10000Entries)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::string pattern = (std::filesystem::temp_directory_path() / "wamelo-bench-store-XXXXXX").string();
    // mkdtemp replaces the X's in place, so from here on pattern holds the real directory's name,
    // used as the data directory and for the removal at the end.
    if (::mkdtemp(pattern.data()) == nullptr) return 1;
    host::android::Device::InstallBridges();
    host::android::Device::Update([&](host::android::DeviceDescription& d) { d.dataDirectory = pattern; });
    Pallex::Logger::SetLogLevel(Pallex::LogLevel::Error);
    Pallex::MainThreadDispatcher::Initialize();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing.
    std::filesystem::remove_all(pattern, ignored);
    return 0;
}
