/*
 * Keeps one process-wide list of recorded service calls behind one mutex and resets the services
 * that write to it. Readers get copies, so they can inspect the list while other threads go on
 * recording.
 */
#include "host/ads/AdsJournal.h"

#include <mutex>

#include "host/ads/AdvertisingId.h"
#include "host/ads/AttributionService.h"
#include "host/ads/MediationService.h"
#include "host/ads/NetworkSdk.h"

namespace host::ads {

namespace {

std::mutex& JournalMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<AdsCall>& Journal() {
    static std::vector<AdsCall> journal;
    return journal;
}

}  // namespace

std::vector<AdsCall> Calls() {
    std::lock_guard lock(JournalMutex());
    return Journal();
}

std::vector<AdsCall> Calls(const std::string& service) {
    std::vector<AdsCall> out;
    // Calls() returned a private copy, so its entries can be moved out without touching the
    // journal.
    for (auto& call : Calls()) {
        if (call.Service == service) out.push_back(std::move(call));
    }
    return out;
}

void Record(AdsCall call) {
    std::lock_guard lock(JournalMutex());
    Journal().push_back(std::move(call));
}

std::string DescribeKey(const std::string& key, bool wellFormed) {
    if (key.empty()) return "missing";
    return wellFormed ? "given, well-formed" : "given, malformed";
}

void ResetAdServicesForTests() {
    MediationService::ResetForTests();
    NetworkSdk::ResetForTests();
    AttributionService::ResetForTests();
    AdvertisingId::ResetForTests();
    // Cleared last, because callbacks that run while the services drain may record further calls.
    detail::ClearJournal();
}

namespace detail {
void ClearJournal() {
    std::lock_guard lock(JournalMutex());
    Journal().clear();
}
}  // namespace detail

}  // namespace host::ads
