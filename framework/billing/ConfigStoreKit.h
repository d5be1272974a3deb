// Settings of an iOS store bridge; this program has none to switch.
#pragma once

namespace Pallex::Billing {

class ConfigStoreKit {
public:
    ConfigStoreKit() = delete;

    // Does nothing: there is no iOS store bridge whose receipt form could be chosen.
    static void EnableUsingDeprecatedReceipt() {}
};

}  // namespace Pallex::Billing
