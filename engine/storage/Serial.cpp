/*
 * Holds the non-template half of the JSON archives: float conversion and path text for the writer,
 * and errors, warnings and unread-field accounting for the reader. Failures take two routes. Fail
 * throws with the path in its message, and the header's Recover turns that into a warning in Save
 * mode, while Warn logs, counts a repair and lets reading go on. Each record's frame is closed by
 * PopFrame, which reports the members nothing asked for.
 */
#include "engine/storage/Serial.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace detail {

double FloatForJson(float value) {
    // A whole number below 2^24 is its own shortest text, in a float as in a double: no
    // conversion can change it, and saves are full of them (counts kept as floats, 90.0, 0.0).
    if (value > -16777216.0f && value < 16777216.0f && value == static_cast<float>(static_cast<std::int32_t>(value)))
        return static_cast<double>(value);
    char buf[32];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return value;
    double d = 0;
    // NaN also leaves through the check below, since it never compares equal to itself.
    auto [end, ec2] = std::from_chars(buf, ptr, d);
    // Two roundings (text to double, double to float) can in rare cases land on the neighbouring
    // float; the exact value is kept then.
    if (ec2 != std::errc() || end != ptr || static_cast<float>(d) != value) return value;
    return d;
}

}  // namespace detail

std::string JsonWriter::Path() const {
    std::vector<const PathPart*> parts;
    for (const PathPart* p = path_; p; p = p->parent) parts.push_back(p);
    std::string out;
    // The chain runs from the innermost step to the root, so it is walked backwards. A dot goes
    // only before a name that follows something: Slots, index 3, ID gives "Slots[3].ID".
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        const PathPart& part = **it;
        if (part.index != kField) {
            out += '[';
            out += std::to_string(part.index);
            out += ']';
            continue;
        }
        if (!out.empty()) out += '.';
        out += part.name;
    }
    return out;
}

void JsonWriter::WarnNotMember(std::int64_t value) const {
    Log::Warning("[SaveStore] " + Path() + ": value " + std::to_string(value) +
                 " is not a member of its enum, written as a number");
}

JsonReader::JsonReader(ReadMode mode, std::string tag) : mode_(mode), tag_(std::move(tag)) {
    // Tests the member because the parameter has already been moved from.
    if (tag_.empty()) tag_ = mode == ReadMode::Settings ? "[Settings]" : "[SaveStore]";
}

std::string JsonReader::PathTo(std::string_view field) const {
    const std::string shown = field.size() <= EchoLimit ? std::string(field) : EchoValue(field);
    if (path_.empty()) return shown;
    std::string out = path_;
    out += '.';
    out += shown;
    return out;
}

void JsonReader::Warn(std::string_view what) const {
    ++repairs_;
    std::string line = tag_;
    line += ' ';
    line += what;
    Log::Warning(line);
}

void JsonReader::Fail(std::string_view what) const {
    // The path must go into the message here: Recover cuts path_ back before it logs the error.
    std::string message = path_.empty() ? std::string("(root)") : path_;
    message += ": ";
    message += what;
    throw SaveFormatError(message);
}

void JsonReader::FailType(const Json& json, const char* wanted) const {
    Fail(std::string("expected ") + wanted + ", found " + Json::TypeName(json.type()));
}

void JsonReader::Expect(const Json& json, Json::Type type, const char* what) const {
    if (json.type() != type) FailType(json, what);
}

void JsonReader::NoteUnread(std::string_view key) {
    if (mode_ != ReadMode::Save) return;
    // The count goes on after the list is full: with a limit of 3, a fourth field raises unread_
    // to 4 but its path is never built.
    if (unread_++ < kUnreadPathsKept) unreadPaths_.push_back(PathTo(key));
}

void JsonReader::PopFrame() {
    const Frame& frame = frames_.back();
    const Json::ObjectType& members = frame.object->Items();
    // A fully read record skips the scan. The comparison holds because TakeMember counts a member
    // once, even if it is asked for twice.
    if (frame.taken < members.size()) {
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (taken_[frame.takenFrom + i]) continue;
            if (mode_ == ReadMode::Settings)
                Warn(PathTo(members[i].first) + ": unknown field, ignored");
            else
                NoteUnread(members[i].first);
        }
    }
    // Frames nest, so the top frame's marks are the tail of taken_. This must come before
    // pop_back, which ends the life of the object `frame` refers to.
    taken_.resize(frame.takenFrom);
    frames_.pop_back();
}

void JsonReader::NoteUnreadFields(const Json& object, std::initializer_list<std::string_view> read) {
    if (!object.IsObject()) return;
    for (const auto& [key, value] : object.Items())
        if (std::find(read.begin(), read.end(), key) == read.end()) NoteUnread(key);
}

void JsonReader::ReadDateTime(const Json& json, DateTime& value) {
    Expect(json, Json::Type::String, "date-time string");
    if (auto parsed = DateTime::TryParseIso8601(json.AsString()))
        value = *parsed;
    else
        Warn(Here() + ": date " + EchoValue(json.Dump()) + " does not parse, keeping default");
}

}  // namespace engine
