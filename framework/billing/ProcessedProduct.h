// How many purchases of one product the caller has already processed.
#pragma once

#include <optional>
#include <string>

namespace Pallex::Billing {

class ProcessedProduct {
public:
    ProcessedProduct(std::optional<std::string> productId, int processedCount)
        : productId_(std::move(productId)), processedCount_(processedCount) {}

    const std::optional<std::string>& ProductId() const noexcept { return productId_; }
    void SetProductId(std::optional<std::string> value) { productId_ = std::move(value); }
    int ProcessedCount() const noexcept { return processedCount_; }
    void SetProcessedCount(int value) noexcept { processedCount_ = value; }

private:
    std::optional<std::string> productId_;
    int processedCount_;
};

}  // namespace Pallex::Billing
