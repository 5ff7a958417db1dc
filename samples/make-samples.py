#!/usr/bin/env python3
"""Writes the sample field files byte for byte: CP1251 text with CR LF line
ends, as the instrument's software saves them. Run from anywhere; the files
land beside this script. The generated files are committed too."""

from pathlib import Path

HERE = Path(__file__).resolve().parent
CODE_START = 19  # the module's default code start position, 1-based


def attributes(date="", initials="", code=""):
    """The attribute field: '%DD.MM.YYYY', who measured, and the code from
    the code start position on."""
    head = (f"%{date} {initials}" if date else initials).rstrip()
    if not code:
        return head
    return head.ljust(CODE_START - 1) + code


def record(alt, name, type_code, attrs, *values):
    fields = [alt, name, type_code, attrs, *values]
    # Every record carries at least nine fields.
    fields += [""] * (9 - len(fields))
    return "|".join(fields)


# Type codes: kind (0 station, 2 observation), subtype, angle unit
# (0 degrees-minutes-seconds, 1 gon, 2 decimal degrees), distance unit
# (0 millimetres, 1 metres), spare.
FIELD_DAY = [
    "Объект: ул. Лесная, 12 — исполнительная съёмка",
    "Прибор: тахеометр, зав. № 204518; отражатель на вехе",
    "Исполнитель: Иванов И. И.",
    "",
    "Станция|Точка|Тип|Атрибуты|Значения",
    record("1", "Ст.1", "00010", attributes("14.06.2023", "ИВН", "ОПОРА"), "1.552", "0.000", "0.000", "0.000"),
    record("101", "Угол дома", "20010", attributes("14.06.2023", "ИВН", "ЗД-УГОЛ"), "1.300",
           "123°45'30\"", "89°59'58\""),
    record("102", "Угол дома 2", "21010", attributes("14.06.2023", "ИВН", "ЗД-УГОЛ"), "1.300",
           "45°12'05\"", "91°03'40\"", "23.456"),
    record("103", "Люк К-3", "21010", attributes("14.06.2023", "ИВН", "КОЛОДЕЦ"), "1.300",
           "210.1530", "90.0215", "31,207"),
    record("104", "Опора ЛЭП", "21010", attributes("14.06.2023", "ИВН", "ОПОРА-ЛЭП"), "1.300",
           "300°07`45", "88°30`00", "56.780"),
    record("105", "", "23010", attributes("14.06.2023", "ИВН", "БОРДЮР"), "1.300",
           "15°00'00\"", "90°00'00\"", "12.500", "12.498", "-0.215"),
    "Примечание: точка 106 — отражатель упал, повтор",
    record("106", "Забор", "21010", attributes("14.06.2023", "ИВН", "ЗАБОР"), "1.300",
           "123°61'00\"", "90°15'00\"", "12.3.4"),
    record("106а", "Забор", "21010", attributes("14.06.2023", "ИВН", "ЗАБОР"), "1.300",
           "123°51'00\"", "90°15'00\"", "12.340"),
    "",
    record("2", "Ст.2", "00000", attributes("15.06.2023", "ПТР", "ОПОРА"), "1610", "0", "0", "0"),
    record("201", "Пикет 1", "21000", attributes("15.06.2023", "ПТР"), "1500",
           "0°00'00\"", "90°00'00\"", "45210"),
    record("202", "Пикет 2", "22000", attributes("15.06.2023", "ПТР", "СМЕЩЕНИЕ"), "1500",
           "12345", "-3210", "455"),
    record("203", "Пикет 3", "20000", "", "", "359.5959", "270.0001"),
    "3|Ст.3|00111|%15.06.2023 неполная строка",
    record("3", "Ст.3", "00111", attributes("15.06.2023", "ПТР", "ОПОРА"), "1.480", "", "", ""),
    record("301", "Ось 1", "21110", attributes("15.06.2023", "ПТР", "ОСЬ"), "1.480",
           "133.4567", "99.8765", "54.321"),
    record("302", "Ось 2", "23110", attributes("15.06.2023", "ПТР", "ОСЬ"), "1.480",
           "266.9134", "100.1235", "54.321", "54.300", "-0.150"),
    record("303", "Ось 3", "21110", attributes("15.06.2023", "ПТР", "ОСЬ"), "1.480",
           "1O0.5", "100.0000", "60.000"),
    record("4", "Ст.4", "00211", attributes("16.06.2023", "ИВН", "ОПОРА"), "1.505", "0", "0", "0"),
    record("401", "Крыльцо", "21210", attributes("16.06.2023", "ИВН", "КРЫЛЬЦО"), "1.300",
           "123.7583", "90.0611", "78,905"),
    record("402", "Ступень", "23210", attributes("16.06.2023", "ИВН", "КРЫЛЬЦО"), "1.300",
           "45.5°", "89.75", "10.001", "10.000", "0.160"),
    "10010|Тип записи не тот|10010|%16.06.2023|0|0|0|0|",
    "Конец записи",
]


def all_bytes_file():
    """Every byte from 0x01 to 0xFF but LF, CR and 0x1A (which would end a
    line or the file) and '|' (which parts the fields), in names and codes,
    with no-break spaces (0xA0) and tabs around fields."""
    values = [b for b in range(0x01, 0x100) if b not in (0x0A, 0x0D, 0x1A, 0x7C)]
    chunks = [bytes(values[i:i + 16]) for i in range(0, len(values), 16)]
    nbsp = b"\xa0"
    lines = [
        "Все значения байтов, неразрывные пробелы вокруг полей".encode("cp1251"),
        nbsp + b"0" + nbsp + b"|\xa0\xd1\xf2.\xa01\xa0|" + nbsp + b"00011" + nbsp + b"|" + nbsp
        + b"%01.02.2024" + nbsp + b"|\t1.5\xa0|\xa00\xa0|0|0|",
    ]
    for number, chunk in enumerate(chunks, start=1):
        alt = f"B{number:02}".encode("ascii")
        code = attributes("01.02.2024", "ABC", "K").encode("cp1251")[:-1] + chunk
        lines.append(b"|".join([
            nbsp + alt + nbsp, nbsp + chunk + nbsp, nbsp + b"20011" + nbsp, code,
            nbsp + b"1.5" + nbsp, nbsp + b"10\xb030'00\"" + nbsp, b"\xa0\xa090.5\xa0\xa0", b"", b"",
        ]))
    return b"\r\n".join(lines) + b"\r\n"


def main():
    text = "\r\n".join(FIELD_DAY) + "\r\n"
    (HERE / "field-day.txt").write_bytes(text.encode("cp1251"))
    (HERE / "all-bytes.txt").write_bytes(all_bytes_file())


if __name__ == "__main__":
    main()
