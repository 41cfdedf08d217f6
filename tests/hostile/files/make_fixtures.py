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
