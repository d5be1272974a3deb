/*
 * Keeps the settings in two variables that last as long as the process, and stores values as
 * given, with no range check.
 */
#include "framework/billing/Config.h"

namespace Pallex::Billing {

namespace {
int maxRetryRefreshReceiptCount = Config::DefaultMaxRetryRefreshReceiptCount;
// Empty means no limit; a stored zero is a value like any other.
std::optional<int> maxRequestQueryProduct;
}  // namespace

int Config::MaxRetryRefreshReceiptCount() noexcept { return maxRetryRefreshReceiptCount; }
void Config::SetMaxRetryRefreshReceiptCount(int value) noexcept { maxRetryRefreshReceiptCount = value; }
std::optional<int> Config::MaxRequestQueryProduct() noexcept { return maxRequestQueryProduct; }
void Config::SetMaxRequestQueryProduct(std::optional<int> value) noexcept { maxRequestQueryProduct = value; }

void Config::FillDefault() noexcept {
    maxRetryRefreshReceiptCount = DefaultMaxRetryRefreshReceiptCount;
    maxRequestQueryProduct.reset();
}

}  // namespace Pallex::Billing
