// Keeps the current thread attached to the Android runtime while platform calls run.
// Sections nest: a worker thread is attached at its outermost section and detached when
// that one is released. The main thread is attached for good and needs nothing.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>

#include "framework/core/IDisposable.h"

namespace Pallex {

class JniAttachSection : public IDisposable {
public:
    static constexpr const char* kReleaseMissingMessage = "Section to release does not exist.";

    JniAttachSection();
    // Releases a section that was not disposed.
    ~JniAttachSection() override;
    JniAttachSection(const JniAttachSection&) = delete;
    JniAttachSection& operator=(const JniAttachSection&) = delete;

    // Releases once; later calls do nothing. Raises InvalidOperationException
    // (kReleaseMissingMessage) when this thread holds no section.
    void Dispose() override;

    // Open sections of the calling thread (0 on the main thread).
    static std::int32_t CountForCurrentThread();

protected:
    virtual void Dispose(bool disposing);

private:
    bool mainThread_;
    bool disposed_ = false;
};

}  // namespace Pallex
