// The built-in document properties: the core properties part
// (docProps/core.xml) and the extended properties part (docProps/app.xml),
// read into the model by the names the automation interface uses, and
// written back by changing only the elements of properties that changed.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/xlsx/Markup.h"
#include "model/Workbook.h"

namespace sheet::xlsx {

enum class PropertySet { Core, Extended };

struct PropertyElement {
    std::string localName;
    std::string qualifiedName;
    ElementSpan span;
    size_t contentEnd = 0;  // where its end tag starts
};

struct PropertiesPart {
    PropertySet set = PropertySet::Core;
    std::string partName;  // empty when the package has none
    std::string xml;
    std::vector<std::pair<std::string, std::string>> namespaces;  // prefix ("" for the default) and URI
    std::vector<PropertyElement> elements;
    size_t insertAt = 0;   // before the root's end tag
};

// Reads a properties part into `properties` (adding to what it holds).
bool ReadPropertiesPart(std::string_view partName, std::string xml, PropertySet set, PropertiesPart& part,
                        DocumentProperties& properties, std::string& error);

// A properties part holding no properties, to add properties to.
PropertiesPart EmptyPropertiesPart(PropertySet set);

// The part with the properties of `set` whose values differ from
// `before` set to their values in `after`. Properties missing from `after`
// are left as they are. `changed` tells whether anything was written.
bool WritePropertiesPart(const PropertiesPart& part, const DocumentProperties& before,
                         const DocumentProperties& after, std::string& xml, bool& changed);

}  // namespace sheet::xlsx
