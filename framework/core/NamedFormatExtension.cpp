#include "framework/core/NamedFormatExtension.h"

#include <algorithm>

#include "framework/core/Exceptions.h"
#include "framework/core/Logger.h"

namespace Pallex {

namespace {

using Cache = std::map<std::string, std::string>;

std::vector<std::pair<std::string, NamedFormatDelegate>>& Handlers() {
    static std::vector<std::pair<std::string, NamedFormatDelegate>> handlers;
    return handlers;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

class LiteralExpression final : public NamedFormatExtension::ITextExpression {
public:
    explicit LiteralExpression(std::string expression) : expression_(std::move(expression)) {}
    std::optional<std::string> Eval(const NamedFormatSource*) override {
        return ReplaceAll(ReplaceAll(expression_, "{{", "{"), "}}", "}");
    }

private:
    std::string expression_;
};

class FormatExpression final : public NamedFormatExtension::ITextExpression {
public:
    FormatExpression(std::string expression, std::shared_ptr<Cache> cachedResult)
        : expression_(std::move(expression)), cachedResult_(std::move(cachedResult)) {
        invalidExpression_ =
            expression_.size() < 2 || expression_.front() != '{' || expression_.back() != '}';
        if (!invalidExpression_) format_ = expression_.substr(1, expression_.size() - 2);
    }

    std::optional<std::string> Eval(const NamedFormatSource* source) override {
        if (invalidExpression_) throw FormatException("Invalid Expression: " + expression_);
        if (const auto hit = cachedResult_->find(format_); hit != cachedResult_->end()) return hit->second;
        std::string result;
        try {
            result = Compute(source);
        } catch (...) {
            Logger::Get(NamedFormatExtension::LoggerName).Error(std::current_exception());
            result = format_;
        }
        (*cachedResult_)[format_] = result;
        return result;
    }

private:
    std::string Compute(const NamedFormatSource* source) const {
        for (const auto& [prefix, handler] : Handlers()) {
            if (format_.starts_with(prefix)) return handler(prefix, format_.substr(prefix.size()), source);
        }
        if (source == nullptr) return format_;
        const auto found = source->find(format_);
        if (found == source->end()) {
            throw KeyNotFoundException("The given key '" + format_ + "' was not present in the dictionary.");
        }
        return found->second;
    }

    std::string expression_;
    std::string format_;
    bool invalidExpression_ = false;
    std::shared_ptr<Cache> cachedResult_;
};

}  // namespace

std::vector<std::unique_ptr<NamedFormatExtension::ITextExpression>> NamedFormatExtension::Expressions(
    std::string_view self) {
    std::vector<std::unique_ptr<ITextExpression>> pieces;
    const auto cache = std::make_shared<Cache>();
    const auto invalid = [&] { return FormatException("Invalid Format: " + std::string(self)); };
    const std::size_t n = self.size();
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < n) {
        const char c = self[i];
        if (c == LeftLiteralChar) {
            if (i + 1 >= n) throw invalid();
            if (self[i + 1] == LeftLiteralChar) {
                pieces.push_back(
                    std::make_unique<LiteralExpression>(std::string(self.substr(start, i + 1 - start))));
                i += 2;
                start = i;
                continue;
            }
            pieces.push_back(std::make_unique<LiteralExpression>(std::string(self.substr(start, i - start))));
            const std::size_t close = self.find(RightLiteralChar, i + 1);
            if (close == std::string_view::npos) throw invalid();
            pieces.push_back(
                std::make_unique<FormatExpression>(std::string(self.substr(i, close + 1 - i)), cache));
            i = close + 1;
            start = i;
        } else if (c == RightLiteralChar) {
            if (i + 1 >= n || self[i + 1] != RightLiteralChar) throw invalid();
            pieces.push_back(
                std::make_unique<LiteralExpression>(std::string(self.substr(start, i + 1 - start))));
            i += 2;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < n) pieces.push_back(std::make_unique<LiteralExpression>(std::string(self.substr(start))));
    return pieces;
}

std::string NamedFormatExtension::NamedFormat(std::optional<std::string_view> self,
                                              const NamedFormatSource* source) {
    if (!self || self->empty()) return "";
    std::string result;
    for (const auto& piece : Expressions(*self)) {
        if (auto text = piece->Eval(source)) result += *text;
    }
    return result;
}

void NamedFormatExtension::AddHandler(std::optional<std::string_view> prefix, NamedFormatDelegate handler) {
    const std::string shown = prefix ? std::string(*prefix) : std::string();
    const bool blank = !prefix || std::all_of(prefix->begin(), prefix->end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    });
    if (blank) throw ArgumentException("expected prefix is not empty, but was " + shown);
    if (prefix->find_first_of(Literals) != std::string_view::npos) {
        throw ArgumentException("cannot set literal string to prefix, but was " + shown);
    }
    if (!handler) return;
    auto& handlers = Handlers();
    for (auto& entry : handlers) {
        if (entry.first == *prefix) {
            entry.second = std::move(handler);
            return;
        }
    }
    handlers.emplace_back(shown, std::move(handler));
}

bool NamedFormatExtension::HandlerContains(std::string_view prefix) {
    const auto& handlers = Handlers();
    return std::any_of(handlers.begin(), handlers.end(), [&](const auto& e) { return e.first == prefix; });
}

void NamedFormatExtension::RemoveHandler(std::string_view prefix) {
    auto& handlers = Handlers();
    std::erase_if(handlers, [&](const auto& e) { return e.first == prefix; });
}

void NamedFormatExtension::RemoveAllHandlers() { Handlers().clear(); }

}  // namespace Pallex
