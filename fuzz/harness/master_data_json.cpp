// The whole MasterData as the server sends it in JSON.
#include "fuzz/RecordRoundTrip.h"
#include "game/api/model/MasterData.h"

WAMELO_FUZZ_TARGET(master_data_json) {
    wamelo::fuzz::JsonRoundTrip<Wamelo::OpenApi::Model::MasterData>(data);
}

WAMELO_FUZZ_SEEDS(master_data_json) { return wamelo::fuzz::JsonSeeds<Wamelo::OpenApi::Model::MasterData>(); }
