// Schema-less JSON documents (store payloads): read, written compact, read again.
#include <string>
#include <vector>

#include "framework/core/Exceptions.h"
#include "framework/core/Json.h"
#include "fuzz/FuzzTarget.h"

WAMELO_FUZZ_TARGET(json_document) {
    std::string text;
    try {
        text = Pallex::Json::Serialize(Pallex::Json::Parse(wamelo::fuzz::Text(data)));
    } catch (const Pallex::FormatException&) {
        return;
    }
    WAMELO_FUZZ_CHECK(Pallex::Json::Serialize(Pallex::Json::Parse(text)) == text);
}

WAMELO_FUZZ_SEEDS(json_document) {
    return {
        "{}",
        "[]",
        "null",
        R"({"productId":"gem_100","purchaseTime":1700000000000,"purchaseState":0,"autoRenewing":false})",
        R"({"result_code":"1","message":"ok","skipped_transaction_ids":["a","b"]})",
        R"([1,-0,2.5,1e300,12345678901234567890,-9223372036854775808,"\u00e9\ud83d\ude00"])",
        R"({"a":{"b":[true,false,null,{"c":[[[]]]}]},"a":2})",
        std::string(600, '[') + std::string(600, ']'),
    };
}
