#!/usr/bin/python3
"""Writes the hostile workbooks the reader tests open (run from this folder).

Each is small on disk and claims far more than it holds: the shapes that once
took gigabytes to read.
"""
import zipfile
import xlwt

NS = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"


def package(name, sheet_data, sst=None):
    z = zipfile.ZipFile(name, "w", zipfile.ZIP_DEFLATED, compresslevel=9)
    z.writestr("[Content_Types].xml", "<Types/>")
    z.writestr("_rels/.rels", '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
               f'<Relationship Id="rId1" Type="{REL}/officeDocument" Target="xl/workbook.xml"/></Relationships>')
    z.writestr("xl/workbook.xml", f'<workbook {NS} xmlns:r="{REL}"><sheets><sheet name="S" sheetId="1" r:id="rId1"/>'
               '</sheets></workbook>')
    rels = f'<Relationship Id="rId1" Type="{REL}/worksheet" Target="worksheets/sheet1.xml"/>'
    if sst is not None:
        rels += f'<Relationship Id="rId2" Type="{REL}/sharedStrings" Target="sharedStrings.xml"/>'
        z.writestr("xl/sharedStrings.xml", sst)
    z.writestr("xl/_rels/workbook.xml.rels",
               '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">' + rels +
               '</Relationships>')
    z.writestr("xl/worksheets/sheet1.xml", f"<worksheet {NS}><sheetData>{sheet_data}</sheetData></worksheet>")
    z.close()


# 1000 rows, each one cell in the last column.
package("far_column.xlsx", "".join(f'<row r="{r}"><c r="XFD{r}"><v>{r}</v></c></row>' for r in range(1, 1001)))
# 26 million empty shared strings.
package("empty_strings.xlsx", '<row r="1"><c r="A1" t="s"><v>0</v></c></row>',
        sst=f"<sst {NS}>" + "<si/>" * 26_000_000 + "</sst>")
# 4 million cells without an address in one row, far past the last column.
package("unaddressed_cells.xlsx", "<row>" + "<c/>" * 4_000_000 + "</row>")
# One column too many without addresses, in a part small enough to parse.
package("one_column_too_many.xlsx", "<row>" + "<c><v>1</v></c>" * 16385 + "</row>")

# 40 sheets, each with a cell at row 32767, column IV.
book = xlwt.Workbook()
for i in range(40):
    book.add_sheet(f"S{i + 1}").write(32766, 255, i)
book.save("forty_sheets.xls")

# A valid old-format workbook to read.
book = xlwt.Workbook()
s = book.add_sheet("系统设置")
s.write(0, 0, "课表配置文件")
s.write(0, 1, "V2.0")
s.write(3, 255, 2.5)
book.save("valid.xls")


def settings_package(name, strings, sheets):
    """A settings workbook: shared strings and the sheets 系统设置, 作息时间 and 课程任务 (name, rows XML)."""
    z = zipfile.ZipFile(name, "w", zipfile.ZIP_DEFLATED, compresslevel=9)
    z.writestr("[Content_Types].xml", "<Types/>")
    z.writestr("_rels/.rels", '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
               f'<Relationship Id="rId1" Type="{REL}/officeDocument" Target="xl/workbook.xml"/></Relationships>')
    z.writestr("xl/workbook.xml", f'<workbook {NS} xmlns:r="{REL}"><sheets>' + "".join(
        f'<sheet name="{n}" sheetId="{i + 1}" r:id="rId{i + 1}"/>' for i, (n, _) in enumerate(sheets)) +
        '</sheets></workbook>')
    rels = "".join(f'<Relationship Id="rId{i + 1}" Type="{REL}/worksheet" Target="worksheets/sheet{i + 1}.xml"/>'
                   for i in range(len(sheets)))
    rels += f'<Relationship Id="rId{len(sheets) + 1}" Type="{REL}/sharedStrings" Target="sharedStrings.xml"/>'
    z.writestr("xl/_rels/workbook.xml.rels",
               '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">' + rels +
               '</Relationships>')
    z.writestr("xl/sharedStrings.xml", f"<sst {NS}>" + "".join(f"<si><t>{s}</t></si>" for s in strings) + "</sst>")
    for i, (_, rows) in enumerate(sheets):
        z.writestr(f"xl/worksheets/sheet{i + 1}.xml", f"<worksheet {NS}><sheetData>{rows}</sheetData></worksheet>")
    z.close()


def text(ref, index):
    return f'<c r="{ref}" t="s"><v>{index}</v></c>'


# 25000 classes of one grade whose name is 32000 characters: one shared text,
# but each class's saved form holds its grade's name (1.6 GB of it in all).
strings = ["课表配置文件", "V2.0", "正课", "第一节", "张三", "高" * 32000, "语文"]
settings = ('<row r="1">' + text("A1", 0) + text("B1", 1) + '</row>'
            '<row r="4"><c r="B4"><v>1</v></c></row><row r="5"><c r="B5"><v>2</v></c></row>'
            '<row r="6"><c r="B6"><v>0</v></c></row><row r="7">' + text("B7", 2) + '</row>')
periods = '<row r="2">' + text("B2", 3) + '</row>'
tasks = "".join(f'<row r="{r}">' + text(f"A{r}", 4) + text(f"B{r}", 5) + f'<c r="C{r}" t="inlineStr"><is><t>{r}</t></is></c>'
                + text(f"D{r}", 6) + f'<c r="F{r}"><v>2</v></c></row>' for r in range(3, 25003))
settings_package("long_grade_settings.xlsx", strings, [("系统设置", settings), ("作息时间", periods), ("课程任务", tasks)])
