/*
 * Turns query text into an ordered set of names with value lists, and back again. ParseQuery
 * splits first and decodes afterwards; its pairs, like those of the other AddParam overloads, end
 * up in the two-string AddParam, which appends through Dictionary::GetOrAdd. Copying a
 * QueryParameter copies the pointer to its dictionary, so both copies see later parameter changes,
 * while the list of names exempt from escaping is separate in each copy.
 */
#include "framework/core/QueryParameter.h"

#include <algorithm>

#include "framework/core/UriHelper.h"

namespace Pallex {

std::shared_ptr<QueryParameter::ValueList> QueryParameter::Dictionary::Find(std::string_view name) const {
    for (const Entry& entry : entries_) {
        if (entry.first == name) return entry.second;
    }
    return nullptr;
}

// Set can leave a null list under a name; it is replaced here, so the caller gets a list it can
// append to. The reference is to the list object, not the entry, so growth of entries_ does not
// move it.
QueryParameter::ValueList& QueryParameter::Dictionary::GetOrAdd(const std::string& name) {
    for (Entry& entry : entries_) {
        if (entry.first == name) {
            if (!entry.second) entry.second = std::make_shared<ValueList>();
            return *entry.second;
        }
    }
    entries_.emplace_back(name, std::make_shared<ValueList>());
    return *entries_.back().second;
}

// Replaces the pointer, not the contents: the name keeps its position, and dictionaries copied
// earlier keep the old list.
void QueryParameter::Dictionary::Set(const std::string& name, std::shared_ptr<ValueList> values) {
    for (Entry& entry : entries_) {
        if (entry.first == name) {
            entry.second = std::move(values);
            return;
        }
    }
    entries_.emplace_back(name, std::move(values));
}

bool QueryParameter::Dictionary::Remove(std::string_view name) {
    const auto it =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == name; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

QueryParameter::QueryParameter() : parameters_(std::make_shared<Dictionary>()) {}

// parameters_ is non-null after construction, and the other methods rely on that when they
// dereference it.
QueryParameter::QueryParameter(std::shared_ptr<Dictionary> dictionary)
    : parameters_(dictionary ? std::move(dictionary) : std::make_shared<Dictionary>()) {}

QueryParameter QueryParameter::ParseQuery(const char* q) {
    // A string_view must not be built from a null pointer, so null becomes nullopt first.
    return ParseQuery(q ? std::optional<std::string_view>(q) : std::nullopt);
}

QueryParameter QueryParameter::ParseQuery(std::optional<std::string_view> queryString) {
    QueryParameter result;
    if (!queryString || queryString->empty()) return result;
    std::string_view text = *queryString;
    if (text.front() == '?') text.remove_prefix(1);
    std::size_t start = 0;
    // The bound is inclusive, so a trailing & leads to one more pass: "a=1&" has size 4, the
    // second pass starts at 4, finds an empty segment and skips it, and start becomes 5.
    while (start <= text.size()) {
        std::size_t amp = text.find('&', start);
        if (amp == std::string_view::npos) amp = text.size();
        const std::string_view segment = text.substr(start, amp - start);
        const std::size_t eq = segment.find('=');
        const std::string_view name = segment.substr(0, eq);
        std::string_view value;
        // "a=b=c" gives the name "a" and the value "b"; "a" alone gives an empty value.
        if (eq != std::string_view::npos) {
            value = segment.substr(eq + 1);
            value = value.substr(0, value.find('='));
        }
        // Decoding comes after splitting, so an escaped & or = stays part of its name or value.
        if (!name.empty()) result.AddParam(UriHelper::Unescape(name), UriHelper::Unescape(value));
        start = amp + 1;
    }
    return result;
}

void QueryParameter::AddParam(const std::string& name, const std::string& value) {
    parameters_->GetOrAdd(name).push_back(value);
}

void QueryParameter::AddParam(const std::string& name, const std::string& value,
                              const std::vector<std::string>& moreValues) {
    AddParam(name, value);
    for (const std::string& more : moreValues) AddParam(name, more);
}

void QueryParameter::AddParam(const QueryParameter* queryParam) {
    if (queryParam == nullptr) return;
    // The source's list of names exempt from escaping is not carried over.
    AddParam(queryParam->parameters_.get());
}

void QueryParameter::AddParam(const Dictionary* dict) {
    if (dict == nullptr) return;
    // Copy first: adding a set to itself must not walk lists while they grow.
    const Dictionary source = *dict;
    // Copying the dictionary copied only list pointers, so the strings are copied here too. Adding
    // a set that holds a=[1,2] to itself then ends at [1,2,1,2].
    std::vector<std::pair<std::string, ValueList>> snapshot;
    for (const auto& [name, values] : source) snapshot.emplace_back(name, values ? *values : ValueList());
    for (const auto& [name, values] : snapshot) {
        for (const std::string& value : values) AddParam(name, value);
    }
}

void QueryParameter::AddParam(const std::map<std::string, std::string>* dict) {
    if (dict == nullptr) return;
    for (const auto& [name, value] : *dict) AddParam(name, value);
}

void QueryParameter::AddParam(const std::vector<std::pair<std::string, std::string>>& pairs) {
    for (const auto& [name, value] : pairs) AddParam(name, value);
}

void QueryParameter::AddParam(const std::map<std::string, std::vector<std::string>>* dict) {
    if (dict == nullptr) return;
    for (const auto& [name, values] : *dict) {
        for (const std::string& value : values) AddParam(name, value);
    }
}

void QueryParameter::AddNotEscapeParameterKeys(const std::string& key) {
    if (std::find(notEscapeParameterKeys_.begin(), notEscapeParameterKeys_.end(), key) ==
        notEscapeParameterKeys_.end()) {
        notEscapeParameterKeys_.push_back(key);
    }
}

std::string QueryParameter::GetParam(std::string_view name) const {
    const auto values = parameters_->Find(name);
    if (!values || values->empty()) return "";
    return values->front();
}

QueryParameter::ValueList QueryParameter::GetParams(std::string_view name) const {
    const auto values = parameters_->Find(name);
    return values ? *values : ValueList();
}

std::string QueryParameter::ToString() const {
    std::string result;
    for (const auto& [name, values] : *parameters_) {
        if (!values) continue;
        // The match is on the unescaped name and exempts both the name and its values.
        const bool raw = std::find(notEscapeParameterKeys_.begin(), notEscapeParameterKeys_.end(), name) !=
                         notEscapeParameterKeys_.end();
        for (const std::string& value : *values) {
            result += raw ? name : UriHelper::Escape(name);
            result += '=';
            result += raw ? value : UriHelper::Escape(value);
            result += '&';
        }
    }
    // For a=[1,2] the loop has built "a=1&a=2&"; the last & is dropped.
    if (!result.empty()) result.pop_back();
    return result;
}

std::string QueryParameter::ToQuery() const {
    if (IsEmpty()) return "";
    return "?" + ToString();
}

}  // namespace Pallex
