#pragma once

#include <QXmlStreamReader>

// Reading the XML parts of a spreadsheet. A document type declaration is how an XML file is made
// to expand into something huge or to reach outside itself, and no sheet has one: it ends the
// reading as an error.
namespace records {

inline QXmlStreamReader::TokenType nextToken(QXmlStreamReader &xml) {
  if (xml.readNext() == QXmlStreamReader::DTD)
    xml.raiseError(QStringLiteral("有文件型別宣告（DTD）"));
  return xml.tokenType();
}

}  // namespace records
