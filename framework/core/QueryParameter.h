// A multi-valued parameter set for URL query strings and form bodies. Names keep the
// order of their first insertion and each name's values keep theirs; writing escapes names
// and values with UriHelper::Escape unless the name is marked as not to be escaped.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Pallex {

class QueryParameter {
public:
    using ValueList = std::vector<std::string>;

    // Name to value list in insertion order. The value lists are shared objects, so a copy
    // of the dictionary still refers to the same lists.
    class Dictionary {
    public:
        using Entry = std::pair<std::string, std::shared_ptr<ValueList>>;

        // The list of a name, or nullptr.
        std::shared_ptr<ValueList> Find(std::string_view name) const;
        // The list of a name, created empty at the end when absent.
        ValueList& GetOrAdd(const std::string& name);
        void Set(const std::string& name, std::shared_ptr<ValueList> values);
        bool Remove(std::string_view name);
        std::size_t Count() const { return entries_.size(); }
        bool Empty() const { return entries_.empty(); }
        auto begin() const { return entries_.begin(); }
        auto end() const { return entries_.end(); }

    private:
        std::vector<Entry> entries_;
    };

    QueryParameter();
    // Adopts the dictionary itself: later changes through either side are shared.
    explicit QueryParameter(std::shared_ptr<Dictionary> dictionary);

    // A missing or empty text gives an empty set; one leading "?" is dropped; segments
    // without a name are skipped; names and values are percent-decoded.
    static QueryParameter ParseQuery(std::optional<std::string_view> queryString);
    static QueryParameter ParseQuery(std::string_view q) {
        return ParseQuery(std::optional<std::string_view>(q));
    }
    static QueryParameter ParseQuery(const std::string& q) { return ParseQuery(std::string_view(q)); }
    static QueryParameter ParseQuery(const char* q);

    void AddParam(const std::string& name, const std::string& value);
    void AddParam(const std::string& name, const std::string& value,
                  const std::vector<std::string>& moreValues);
    void AddParam(const QueryParameter* queryParam);
    void AddParam(const QueryParameter& queryParam) { AddParam(&queryParam); }
    void AddParam(const std::map<std::string, std::string>* dict);
    void AddParam(const std::map<std::string, std::string>& dict) { AddParam(&dict); }
    void AddParam(const std::vector<std::pair<std::string, std::string>>& pairs);
    void AddParam(const std::map<std::string, std::vector<std::string>>* dict);
    void AddParam(const std::map<std::string, std::vector<std::string>>& dict) { AddParam(&dict); }
    void AddParam(const Dictionary* dict);
    void AddParam(const Dictionary& dict) { AddParam(&dict); }

    void AddNotEscapeParameterKeys(const std::string& key);
    std::vector<std::string> GetAllotEscapeParameterKeys() const { return notEscapeParameterKeys_; }

    // The first value of a name, or "" when absent.
    std::string GetParam(std::string_view name) const;
    // A copy of the values of a name (empty when absent).
    ValueList GetParams(std::string_view name) const;
    // A new dictionary with the same names and the same value-list objects.
    Dictionary GetAllParams() const { return *parameters_; }
    bool IsEmpty() const { return parameters_->Empty(); }

    // "name=value&..." without "?"; "" when empty.
    std::string ToString() const;
    // "" when empty, else "?" and the query string.
    std::string ToQuery() const;

private:
    std::shared_ptr<Dictionary> parameters_;
    std::vector<std::string> notEscapeParameterKeys_;
};

}  // namespace Pallex
