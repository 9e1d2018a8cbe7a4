#pragma once

// JSON for every record and payload of the app, over nlohmann::json.
//
// Decoding is strict: a value of the wrong JSON type fails the whole payload, a fraction
// where an integer is expected fails, null reads as absent, unknown keys are ignored, and
// every error names the path of the failing key ("data[1].tags[0]: expected a text, ...").
// Integers are exact in 64 bits, signed and unsigned; a float is written in its own
// shortest form (0.7f as 0.7), a double in its shortest round-trip form.
//
// A record declares (its header needs only "platform/core/JsonFwd.h"):
//   static Result<Style, json::Error> fromJson(const json::Value& value);   // json::Reader
//   json::Value toJson() const;                                               // json::Writer
// and is then read and written with the generic helpers:
//   auto styles = json::decode<QList<Style>>(bytes);   // parse + decode, all or nothing
//   auto text = json::encode(style);                   // compact JSON text
//   auto fields = json::toFormFields(request);         // multipart text parts

#include "platform/core/JsonError.h"
#include "platform/core/JsonFormFields.h"
#include "platform/core/JsonReader.h"
#include "platform/core/JsonValue.h"
#include "platform/core/JsonWriter.h"
