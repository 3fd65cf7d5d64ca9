// Codes of the spreadsheet's object model that the client sends, named once.
#pragma once

namespace ObjectModel {

// XlUnderlineStyle.
enum UnderlineStyle : int {
    kUnderlineNone = -4142,
    kUnderlineSingle = 2,
    kUnderlineDouble = -4119,
    kUnderlineSingleAccounting = 4,
    kUnderlineDoubleAccounting = 5,
};

// MsoDocProperties: the type of a document property.
enum PropertyType : long {
    kPropertyNumber = 1,
    kPropertyBoolean = 2,
    kPropertyDate = 3,
    kPropertyString = 4,
    kPropertyFloat = 5,
};

}  // namespace ObjectModel
