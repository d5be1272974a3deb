// The whole UserDataSet as the server sends it in MessagePack.
#include "fuzz/RecordRoundTrip.h"
#include "game/api/model/UserDataSet.h"

WAMELO_FUZZ_TARGET(user_data_msgpack) {
    wamelo::fuzz::MsgPackRoundTrip<Wamelo::OpenApi::Model::UserDataSet>(data);
}

WAMELO_FUZZ_SEEDS(user_data_msgpack) {
    return wamelo::fuzz::MsgPackSeeds<Wamelo::OpenApi::Model::UserDataSet>();
}
