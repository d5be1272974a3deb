// The untyped answer of the operations without a response record: read, then written compact.
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "game/api/client/JsonValue.h"
#include "game/api/model/UserDataSet.h"
#include "tests/game/api/model/SampleJson.h"

WAMELO_FUZZ_TARGET(json_value) {
    using Wamelo::OpenApi::Client::JsonValue;
    JsonValue value;
    try {
        value = JsonValue::Parse(std::string(wamelo::fuzz::Text(data)));
    } catch (const std::invalid_argument&) {
        return;
    }
    WAMELO_FUZZ_CHECK(JsonValue::Parse(value.Text).Text == value.Text);
}

WAMELO_FUZZ_SEEDS(json_value) {
    return {
        "{}",
        "null",
        "[1, -0, 2.50, 1e300, 12345678901234567890]",
        "{\"a\":{\"b\":[true,false,null,\"\\u00e9\"]}}",
        "\xEF\xBB\xBF{\"bom\":1}",
        Wamelo::Testing::SampleObject(Wamelo::OpenApi::Model::UserDataSet::WireInfo(), 1),
    };
}
