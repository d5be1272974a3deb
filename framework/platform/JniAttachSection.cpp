#include "framework/platform/JniAttachSection.h"

#include <thread>

#include "framework/core/Exceptions.h"
#include "framework/core/MainThreadDispatcher.h"
#include "host/android/Runtime.h"

namespace Pallex {

namespace {

struct Table {
    std::mutex lockObject;
    std::map<std::thread::id, std::int32_t> threadTable;
};

Table& Threads() {
    static Table table;
    return table;
}

}  // namespace

JniAttachSection::JniAttachSection() : mainThread_(MainThreadDispatcher::IsMainThread()) {
    if (mainThread_) return;
    auto& table = Threads();
    std::lock_guard guard(table.lockObject);
    const auto id = std::this_thread::get_id();
    const auto it = table.threadTable.find(id);
    if (it != table.threadTable.end()) {
        ++it->second;
        return;
    }
    host::android::Runtime::AttachCurrentThread();
    table.threadTable.emplace(id, 1);
}

JniAttachSection::~JniAttachSection() {
    try {
        Dispose(false);
    } catch (...) {
        // Released on a thread without a section: nothing to undo.
    }
}

void JniAttachSection::Dispose() { Dispose(true); }

void JniAttachSection::Dispose(bool) {
    if (disposed_) return;
    disposed_ = true;
    if (mainThread_) return;
    auto& table = Threads();
    std::lock_guard guard(table.lockObject);
    const auto it = table.threadTable.find(std::this_thread::get_id());
    if (it == table.threadTable.end()) throw InvalidOperationException(kReleaseMissingMessage);
    if (it->second-- == 1) {
        host::android::Runtime::DetachCurrentThread();
        table.threadTable.erase(it);
    }
}

std::int32_t JniAttachSection::CountForCurrentThread() {
    auto& table = Threads();
    std::lock_guard guard(table.lockObject);
    const auto it = table.threadTable.find(std::this_thread::get_id());
    return it == table.threadTable.end() ? 0 : it->second;
}

}  // namespace Pallex
