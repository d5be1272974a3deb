// The whole MasterData as the server sends it in MessagePack.
#include "fuzz/RecordRoundTrip.h"
#include "game/api/model/MasterData.h"

WAMELO_FUZZ_TARGET(master_data_msgpack) {
    wamelo::fuzz::MsgPackRoundTrip<Wamelo::OpenApi::Model::MasterData>(data);
}

WAMELO_FUZZ_SEEDS(master_data_msgpack) {
    return wamelo::fuzz::MsgPackSeeds<Wamelo::OpenApi::Model::MasterData>();
}
