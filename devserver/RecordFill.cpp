/*
 * Walks a record's member table and fills the required members that are still empty, descending
 * into each nested record it creates.
 */
#include "devserver/RecordFill.h"

namespace devserver {

using Wamelo::Records::Kind;

void FillRequired(const Wamelo::Records::RecordInfo& info, void* record) {
    for (const auto& member : info.members) {
        void* field = member.address(record);
        const auto& type = *member.type;
        // Set before the Required test, so an optional result_code gets its 1 too.
        if (member.wireName == "result_code" && type.kind == Kind::Int32) *static_cast<std::int32_t*>(field) = 1;
        if (!member.Required()) continue;
        switch (type.kind) {
            case Kind::String: {
                auto& text = *static_cast<Wamelo::Records::String*>(field);
                if (!text) text = std::string();
                break;
            }
            case Kind::Record:
                // A record already present is kept as it is, without filling its gaps.
                if (!type.get(field)) FillRequired(type.record(), type.create(field));
                break;
            case Kind::List:
                if (!type.get(field)) type.create(field);
                break;
            default:
                break;
        }
    }
}

}  // namespace devserver
