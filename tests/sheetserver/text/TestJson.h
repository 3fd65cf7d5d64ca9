// A small JSON reader for the expectations that come with the fixtures.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

struct Json {
    enum class Kind { Null, Boolean, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::wstring string;
    std::vector<Json> array;
    std::map<std::wstring, Json> object;

    bool Has(const std::wstring& key) const { return object.count(key) != 0; }
    const Json& operator[](const std::wstring& key) const { return object.at(key); }
};

// Parses UTF-8 JSON text; throws std::runtime_error when it is malformed.
Json ParseJson(const std::string& utf8);

}  // namespace testsupport
