// Settings of the billing core.
#pragma once

#include <optional>

namespace Pallex::Billing {

class Config {
public:
    Config() = delete;

    static constexpr int DefaultMaxRetryRefreshReceiptCount = 3;

    // How many times one purchase may be offered a receipt refresh.
    static int MaxRetryRefreshReceiptCount() noexcept;
    static void SetMaxRetryRefreshReceiptCount(int value) noexcept;
    static std::optional<int> MaxRequestQueryProduct() noexcept;
    static void SetMaxRequestQueryProduct(std::optional<int> value) noexcept;

    // Back to the values of a fresh process: the default retry count, no query limit.
    static void FillDefault() noexcept;
};

}  // namespace Pallex::Billing
