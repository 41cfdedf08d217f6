#pragma once
// Stored documents for reader tests: the format school written out, optionally
// edited as an element tree first.
#include <QByteArray>
#include <functional>
#include <pugixml.hpp>
#include <string>

#include "files/document_writer.h"
#include "format_school.h"

namespace kb::test {

inline QByteArray WriteXml(const Document& d) {
  QByteArray out;
  DocumentWriter().write(d, &out);
  return out;
}

// The format school's document after edit has changed its tree.
inline QByteArray EditedFormatSchool(const std::function<void(pugi::xml_node root)>& edit) {
  Document d;
  MakeFormatSchool(d);
  const QByteArray xml = WriteXml(d);
  pugi::xml_document doc;
  doc.load_buffer(xml.constData(), static_cast<size_t>(xml.size()));
  edit(doc.child("课表信息"));
  struct Sink : pugi::xml_writer {
    std::string s;
    void write(const void* data, size_t size) override { s.append(static_cast<const char*>(data), size); }
  } sink;
  doc.save(sink, "", pugi::format_raw);
  return QByteArray::fromStdString(sink.s);
}

// Sets the text of the first element along a relative path ("系统/周数").
inline void SetText(pugi::xml_node from, const char* path, const char* text) {
  pugi::xml_node n = from.first_element_by_path(path);
  n.text().set(text);
}

inline void Remove(pugi::xml_node from, const char* path) {
  pugi::xml_node n = from.first_element_by_path(path);
  n.parent().remove_child(n);
}

}  // namespace kb::test
