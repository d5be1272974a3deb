// The whole UserDataSet as the server sends it in JSON.
#include "fuzz/RecordRoundTrip.h"
#include "game/api/model/UserDataSet.h"

WAMELO_FUZZ_TARGET(user_data_json) { wamelo::fuzz::JsonRoundTrip<Wamelo::OpenApi::Model::UserDataSet>(data); }

WAMELO_FUZZ_SEEDS(user_data_json) { return wamelo::fuzz::JsonSeeds<Wamelo::OpenApi::Model::UserDataSet>(); }
