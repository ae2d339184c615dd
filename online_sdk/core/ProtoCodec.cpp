/*
 * Turns protobuf messages into the byte form the service takes and back, and derives request paths
 * from message names. On the way out Serialize copies the message, Normalize walks the copy and
 * adjusts which fields are present, and the copy is written; on the way in Parse fills a cleared
 * message and does not normalise it. Working through reflection lets the same code handle
 * different generated classes.
 */
#include "online_sdk/core/ProtoCodec.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>

#include <memory>

namespace pvpsdk {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// Setting a value through reflection marks the field as present, which is what makes a zero
// travel. Zero is written even when the field declares another default.
void SetZero(Message& message, const Reflection& reflection, const FieldDescriptor& field) {
    switch (field.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            reflection.SetInt32(&message, &field, 0);
            break;
        case FieldDescriptor::CPPTYPE_INT64:
            reflection.SetInt64(&message, &field, 0);
            break;
        case FieldDescriptor::CPPTYPE_UINT32:
            reflection.SetUInt32(&message, &field, 0);
            break;
        case FieldDescriptor::CPPTYPE_UINT64:
            reflection.SetUInt64(&message, &field, 0);
            break;
        case FieldDescriptor::CPPTYPE_DOUBLE:
            reflection.SetDouble(&message, &field, 0.0);
            break;
        case FieldDescriptor::CPPTYPE_FLOAT:
            reflection.SetFloat(&message, &field, 0.0f);
            break;
        case FieldDescriptor::CPPTYPE_BOOL:
            reflection.SetBool(&message, &field, false);
            break;
        case FieldDescriptor::CPPTYPE_ENUM:
            reflection.SetEnumValue(&message, &field, 0);
            break;
        default:
            break;
    }
}

// CPPTYPE_STRING covers both string and bytes fields. A NaN equals nothing, so such a field is
// kept; a type not listed gives false, which also means keep.
bool EqualsDefault(const Message& message, const Reflection& reflection, const FieldDescriptor& field) {
    switch (field.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            return reflection.GetInt32(message, &field) == field.default_value_int32();
        case FieldDescriptor::CPPTYPE_INT64:
            return reflection.GetInt64(message, &field) == field.default_value_int64();
        case FieldDescriptor::CPPTYPE_UINT32:
            return reflection.GetUInt32(message, &field) == field.default_value_uint32();
        case FieldDescriptor::CPPTYPE_UINT64:
            return reflection.GetUInt64(message, &field) == field.default_value_uint64();
        case FieldDescriptor::CPPTYPE_DOUBLE:
            return reflection.GetDouble(message, &field) == field.default_value_double();
        case FieldDescriptor::CPPTYPE_FLOAT:
            return reflection.GetFloat(message, &field) == field.default_value_float();
        case FieldDescriptor::CPPTYPE_BOOL:
            return reflection.GetBool(message, &field) == field.default_value_bool();
        case FieldDescriptor::CPPTYPE_ENUM:
            return reflection.GetEnumValue(message, &field) == field.default_value_enum()->number();
        case FieldDescriptor::CPPTYPE_STRING:
            return reflection.GetString(message, &field) == field.default_value_string();
        default:
            return false;
    }
}

}  // namespace

void ProtoCodec::Normalize(Message& message) {
    const auto* descriptor = message.GetDescriptor();
    const auto* reflection = message.GetReflection();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const FieldDescriptor& field = *descriptor->field(i);
        const bool isMessage = field.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE;
        if (field.is_repeated()) {
            if (isMessage) {
                for (int k = 0; k < reflection->FieldSize(message, &field); ++k) {
                    Normalize(*reflection->MutableRepeatedMessage(&message, &field, k));
                }
            }
            // Repeated scalars are left as they are, zeros included, since dropping an element
            // would shift the others.
            continue;
        }
        if (isMessage) {
            // Checked first because MutableMessage would create an absent sub-message, which would
            // then travel as an empty one.
            if (reflection->HasField(message, &field)) {
                Normalize(*reflection->MutableMessage(&message, &field));
            }
            continue;
        }
        if (field.is_required()) {
            // An unset required text is left absent; only the other scalar types are filled in.
            if (field.cpp_type() != FieldDescriptor::CPPTYPE_STRING && !reflection->HasField(message, &field)) {
                SetZero(message, *reflection, field);
            }
        } else if (reflection->HasField(message, &field) && EqualsDefault(message, *reflection, field)) {
            // With a declared default of 5, a stored 5 is cleared, while a stored 0 stays because
            // it differs from the default.
            reflection->ClearField(&message, &field);
        }
    }
    reflection->MutableUnknownFields(&message)->Clear();
}

std::string ProtoCodec::Serialize(const Message& message) {
    // New() gives an empty message of the same concrete class, known here only by its base.
    // Working on a copy keeps Normalize away from the caller's object.
    std::unique_ptr<Message> copy(message.New());
    copy->CopyFrom(message);
    Normalize(*copy);
    std::string bytes;
    copy->SerializePartialToString(&bytes);
    return bytes;
}

// Clearing first keeps values from an earlier use out of the result. Empty input counts as a
// valid, empty message and returns before data is used, which may be null for an empty view.
bool ProtoCodec::Parse(Message& message, const void* data, std::size_t size) {
    message.Clear();
    if (size == 0) {
        return true;
    }
    return message.ParsePartialFromArray(data, static_cast<int>(size));
}

// In "User_LoginOrRegister_Request" the underscores are at 4 and 20, so the second part has 20 - 4
// - 1 = 15 characters. Text after the second underscore is dropped; a name without any underscore
// comes back whole, with no slash.
std::string ProtoCodec::HttpPath(const google::protobuf::Descriptor& descriptor) {
    const std::string& name = descriptor.name();
    const auto first = name.find('_');
    if (first == std::string::npos) {
        return name;
    }
    const auto second = name.find('_', first + 1);
    return name.substr(0, first) + "/" +
           name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

}  // namespace pvpsdk
