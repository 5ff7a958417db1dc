/*
 * Writes each record as one JSON object on a line of its own. The ordered JSON type keeps keys as
 * they were inserted: the fixed ones first, then the values as delivered, then date and code.
 */
#include <nlohmann/json.hpp>

#include "tools/vr08-import/RecordWriter.h"

namespace Import {

namespace {

using Json = nlohmann::ordered_json;

class JsonLinesWriter final : public RecordWriter {
public:
    explicit JsonLinesWriter(std::ostream& out) : out_(out) {}

    void Write(const Record& record) override {
        Json object;
        object["file"] = record.file;
        // A missing line or kind is written as null, while a missing date or code leaves its key
        // out.
        object["line"] = record.line ? Json(*record.line) : Json(nullptr);
        object["record"] = record.kind ? Json(KindName(*record.kind)) : Json(nullptr);
        object["name"] = record.name;
        // 1.5 and then 2.5 under one operation become [1.5,2.5]; a third value joins that array.
        for (const auto& [operation, value] : record.values) {
            const std::string key(operation);
            // The module sends each value once per record; should one come
            // twice, keep both rather than drop one.
            if (!object.contains(key))
                object[key] = value;
            else if (object[key].is_array())
                object[key].push_back(value);
            else
                object[key] = Json::array({object[key], value});
        }
        if (record.date) object["date"] = *record.date;
        if (record.code) object["code"] = *record.code;
        // Line breaks inside text are escaped, so a record cannot spill onto a second line.
        // Invalid UTF-8 is replaced, not thrown on.
        out_ << object.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    }

private:
    std::ostream& out_;
};

}  // namespace

std::unique_ptr<RecordWriter> MakeJsonLinesWriter(std::ostream& out) {
    return std::make_unique<JsonLinesWriter>(out);
}

}  // namespace Import
