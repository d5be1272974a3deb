// The app server's result codes for a purchased request. Codes the server may add later
// are kept as they come.
#pragma once

namespace Pallex::Billing {

enum class PurchasedResponseKind : int {
    Unknown = -1,
    ProcessedSuccessfully = 0,
    AlreadyProcessed = 1,
    InvalidParam = 10,
    InvalidReceipt = 11,
    FailedToConnectToAppStore = 12,
    InvalidProductId = 13,
    ReceiptOutOfDate = 14,  // the core offers a receipt refresh
    UnexpectedValidastionError = 19,
    ContentDeliverFailed = 30,
};

}  // namespace Pallex::Billing
