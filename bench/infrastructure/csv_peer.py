#!/usr/bin/env python3
"""The CSV benchmarks' peer: the same imports and exports written over
Python's csv module, timed the same way (the median of a few runs, in
milliseconds).

Run by hand beside csv_import_bench and csv_export_bench:

    python3 bench/infrastructure/csv_peer.py [rows] [runs]

The import files are the ones csv_import_bench generates (the program's own
factor export with quoted cells, and a spreadsheet's assessment file with
semicolons and decimal commas); the exports are those of csv_export_bench
(ROWS factors, five experts, every factor assessed). The factor and the
assessment export write the same bytes as the program; the result export
writes the same rows and cells, with numbers from a plain calculation.
"""

import csv
import io
import os
import sys
import tempfile
from dataclasses import dataclass, field

from peer_timing import median_ms

CATEGORIES = [("S", "Kekuatan"), ("W", "Kelemahan"), ("O", "Peluang"), ("T", "Ancaman")]
BY_CODE = {code.casefold(): code for code, _ in CATEGORIES}
BY_LABEL = {label.casefold(): code for code, label in CATEGORIES}
LABEL = dict(CATEGORIES)


# --- Reading (the import) ------------------------------------------------------


def normalize(name):
    return " ".join((name or "").strip().casefold().split())


def open_reader(text):
    reader = csv.DictReader(io.StringIO(text))
    header = reader.fieldnames or []
    if not any(normalize(n) in ("faktor", "nama", "name") for n in header):
        lines = text.splitlines()
        try:
            dialect = csv.Sniffer().sniff(lines[0] if lines else "", delimiters=",\t;|")
            if dialect.delimiter != ",":
                reader = csv.DictReader(io.StringIO(text), delimiter=dialect.delimiter)
        except csv.Error:
            pass
    return reader


def read_text(path):
    with open(path, "r", encoding="utf-8-sig", newline="") as f:
        text = f.read()
    return text.replace("\r\n", "\n").replace("\r", "\n")


def header_map(reader):
    return {normalize(n): n for n in (reader.fieldnames or []) if n}


def value(raw, hmap, *keys):
    for key in keys:
        if key in hmap:
            return (raw.get(hmap[key]) or "").strip()
    return ""


def parse_category(v):
    key = (v or "").strip().casefold()
    if not key:
        return None
    return BY_CODE.get(key) or BY_LABEL.get(key)


def parse_number(text):
    return float(text.strip().replace(",", "."))


def records(path):
    reader = open_reader(read_text(path))
    return reader, header_map(reader)


def read_factors(path):
    reader, hmap = records(path)
    rows, skipped = [], 0
    for raw in reader:
        name = value(raw, hmap, "faktor", "nama", "name")
        category = parse_category(value(raw, hmap, "kode", "kategori")) if name else None
        if category is None:
            skipped += 1
            continue
        rows.append((category, name, value(raw, hmap, "deskripsi", "keterangan"),
                     value(raw, hmap, "tindakan", "rencana")))
    return rows, skipped


def read_assessments(path):
    reader, hmap = records(path)
    rows, skipped = [], 0
    for raw in reader:
        name = value(raw, hmap, "faktor", "nama", "name")
        weight = value(raw, hmap, "bobot", "weight")
        rating = value(raw, hmap, "rating")
        if not name or not weight or not rating:
            skipped += 1
            continue
        try:
            rows.append((name, parse_number(weight), parse_number(rating)))
        except ValueError:
            skipped += 1
    return rows, skipped


def factor_file(folder, rows):
    import_categories = ["S", "Kelemahan", "o", "ANCAMAN"]
    parts = ["\ufeffkode,kategori,faktor,deskripsi,tindakan\r\n"]
    for i in range(rows):
        c = import_categories[i % 4]
        parts.append(f'{c},{c},Faktor nomor {i},"Keterangan, dengan ""kutipan"" ke-{i}",'
                     f"Tindakan untuk faktor {i}\r\n")
    path = os.path.join(folder, "faktor.csv")
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write("".join(parts))
    return path


def assessment_file(folder, rows):
    parts = ["Faktor;Bobot;Rating\r\n"]
    for i in range(rows):
        parts.append(f"Faktor nomor {i};0,{1 + i % 9};{1 + i % 4},5\r\n")
    path = os.path.join(folder, "penilaian.csv")
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write("".join(parts))
    return path


# --- Writing (the exports) -----------------------------------------------------


@dataclass
class Factor:
    id: str
    category: str
    name: str
    description: str
    action: str
    order: int


@dataclass
class Expert:
    id: str
    name: str
    weight: float
    assessments: dict = field(default_factory=dict)


def project(rows, experts=5):
    factors = [Factor(f"f{i:06}", CATEGORIES[i % 4][0], f"Faktor, nomor {i}",
                      f'Keterangan "{i}"', "Tindakan", i // 4) for i in range(rows)]
    panel = []
    for e in range(experts):
        expert = Expert(f"e{e}", f"Ahli {e}", 1.0 + e)
        for i in range(rows):
            expert.assessments[f"f{i:06}"] = (float(1 + (i + e) % 4), float(1 + (i * e) % 4))
        panel.append(expert)
    return factors, panel


def number(v):
    return f"{v:.4f}".replace(".", ",")


def write_rows(path, rows):
    with open(path, "w", encoding="utf-8-sig", newline="") as f:
        csv.writer(f).writerows(rows)


def export_factors(path, factors):
    rows = [["kode", "kategori", "faktor", "deskripsi", "tindakan"]]
    for f in factors:
        rows.append([f.category, LABEL[f.category], f.name, f.description, f.action])
    write_rows(path, rows)


def export_assessments(path, factors, expert):
    rows = [["kode", "kategori", "faktor", "bobot", "rating"]]
    for code, label in CATEGORIES:
        for f in sorted((f for f in factors if f.category == code), key=lambda f: f.order):
            a = expert.assessments.get(f.id)
            rows.append([code, label, f.name, number(a[0]) if a else "",
                         number(a[1]) if a else ""])
    write_rows(path, rows)


def calculate(factors, experts):
    """Per factor: the experts' weights normalised within the internal and
    the external group, then averaged; the ratings averaged; their product."""
    scores = []
    normalised = []
    for expert in experts:
        totals = {True: 0.0, False: 0.0}
        for f in factors:
            totals[f.category in ("S", "W")] += expert.assessments[f.id][0]
        normalised.append({f.id: expert.assessments[f.id][0] / totals[f.category in ("S", "W")]
                           for f in factors})
    for f in factors:
        weight = sum(n[f.id] for n in normalised) / len(experts)
        rating = sum(e.assessments[f.id][1] for e in experts) / len(experts)
        scores.append((f.id, weight, rating, weight * rating))
    return scores


def export_result(path, factors, scores):
    by_id = {}
    for f in factors:
        by_id.setdefault(f.id, f)
    rows = [["kode", "kategori", "faktor", "bobot", "rating", "skor"]]
    totals = {code: 0.0 for code, _ in CATEGORIES}
    for factor_id, weight, rating, score in scores:
        f = by_id[factor_id]
        totals[f.category] += score
        rows.append([f.category, LABEL[f.category], f.name, number(weight), number(rating),
                     number(score)])
    s, w, o, t = totals["S"], totals["W"], totals["O"], totals["T"]
    rows += [[], ["Ringkasan", "Nilai"],
             ["Total Kekuatan (ΣS)", number(s)], ["Total Kelemahan (ΣW)", number(w)],
             ["Total Peluang (ΣO)", number(o)], ["Total Ancaman (ΣT)", number(t)],
             ["IFAS (ΣS+ΣW)", number(s + w)], ["EFAS (ΣO+ΣT)", number(o + t)],
             ["X (ΣS−ΣW)", number(s - w)], ["Y (ΣO−ΣT)", number(o - t)],
             ["Kuadran", "Agresif (SO)"], ["Strategi utama", "SO"]]
    write_rows(path, rows)


# --- Timing --------------------------------------------------------------------


def main():
    rows = int(sys.argv[1]) if len(sys.argv) > 1 else 100_000
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    with tempfile.TemporaryDirectory(prefix="tralvo-csv-peer-") as folder:
        factors_in = factor_file(folder, rows)
        assessments_in = assessment_file(folder, rows)
        print(f"import factors, {rows} rows: "
              f"{median_ms(lambda: read_factors(factors_in), runs):.1f} ms")
        print(f"import assessments, {rows} rows: "
              f"{median_ms(lambda: read_assessments(assessments_in), runs):.1f} ms")

        factors, experts = project(rows)
        scores = calculate(factors, experts)
        out = os.path.join(folder, "ekspor.csv")
        print(f"export factors, {rows} rows: "
              f"{median_ms(lambda: export_factors(out, factors), runs):.1f} ms")
        print(f"export assessments, {rows} rows: "
              f"{median_ms(lambda: export_assessments(out, factors, experts[0]), runs):.1f} ms")
        print(f"export result, {rows} rows: "
              f"{median_ms(lambda: export_result(out, factors, scores), runs):.1f} ms")


if __name__ == "__main__":
    main()
