/*
 * Sets the default save format from the spreadsheet version given, so each new or reset record
 * starts with it.
 */
#include "engine/QuorvelOptions.h"

int CQuorvelOptions::DefaultFormatForVersion(int majorVersion) {
    return majorVersion >= 12 ? kFormatXlsx : kFormatXls;
}

CQuorvelOptions::CQuorvelOptions(int spreadsheetMajorVersion)
    : m_spreadsheetMajorVersion(spreadsheetMajorVersion),
      m_defaultFormat(DefaultFormatForVersion(spreadsheetMajorVersion)) {}
