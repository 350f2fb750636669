#!/usr/bin/env python3
"""The PDF report benchmark's peer: the large report of pdf_report_bench (500
factors assessed by three experts, 40 strategies) laid out by ReportLab with
the same sections, styles and tables, timed the same way (the median of a
few runs, in milliseconds), rendered in memory and written to a file.

Run by hand beside pdf_report_bench, with a Python that has ReportLab
(Debian: python3-reportlab, then /usr/bin/python3):

    /usr/bin/python3 bench/infrastructure/pdf_peer.py [runs]

Without ReportLab it says so and stops.
"""

import io
import os
import sys
import tempfile
from datetime import datetime

from peer_timing import median_ms

try:
    from reportlab.graphics.shapes import Circle, Drawing, Line, Rect, String
    from reportlab.lib import colors
    from reportlab.lib.enums import TA_RIGHT
    from reportlab.lib.pagesizes import A4
    from reportlab.lib.styles import ParagraphStyle, getSampleStyleSheet
    from reportlab.lib.units import cm
    from reportlab.platypus import Paragraph, SimpleDocTemplate, Spacer, Table, TableStyle
except ImportError:
    print("pdf_peer.py: ReportLab is not installed for this Python; no peer figure")
    sys.exit(0)

PRIMARY, ACCENT, TEXT, MUTED, LINE, ZEBRA = (
    "#86198f", "#a21caf", "#1a1a2e", "#6c6c8a", "#d1d1d9", "#faf5fc")
CELLS = ["SO", "WO", "ST", "WT"]
CELL_COLORS = {"SO": "#10b981", "WO": "#3b82f6", "ST": "#f59e0b", "WT": "#86198f"}
CELL_LABELS = {
    "SO": "SO — Agresif (Kekuatan × Peluang)",
    "WO": "WO — Turn-around (Kelemahan × Peluang)",
    "ST": "ST — Diversifikasi (Kekuatan × Ancaman)",
    "WT": "WT — Defensif (Kelemahan × Ancaman)",
}
CELL_SHORT = {"SO": "Agresif", "WO": "Turn-around", "ST": "Diversifikasi", "WT": "Defensif"}
BULAN = ["Januari", "Februari", "Maret", "April", "Mei", "Juni", "Juli", "Agustus",
         "September", "Oktober", "November", "Desember"]
CATEGORIES = [("S", "Kekuatan"), ("W", "Kelemahan"), ("O", "Peluang"), ("T", "Ancaman")]


def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def num(v):
    return f"{v:.4f}".replace(".", ",")


def signed(v):
    return f"{v:+.4f}".replace(".", ",")


def styles():
    sheet = getSampleStyleSheet()
    h = colors.HexColor
    return {
        "title": ParagraphStyle("ReportTitle", parent=sheet["Title"], fontSize=20, leading=24,
                                textColor=h(PRIMARY), spaceAfter=2),
        "subtitle": ParagraphStyle("ReportSubtitle", parent=sheet["Normal"], fontSize=11,
                                   leading=15, textColor=h(MUTED), spaceAfter=4),
        "meta": ParagraphStyle("ReportMeta", parent=sheet["Normal"], fontSize=9, leading=13,
                               textColor=h(MUTED)),
        "heading": ParagraphStyle("SectionHeading", parent=sheet["Heading2"], fontSize=13,
                                  leading=16, textColor=h(PRIMARY), spaceBefore=12,
                                  spaceAfter=6),
        "body": ParagraphStyle("Body", parent=sheet["Normal"], fontSize=9.5, leading=13,
                               textColor=h(TEXT), spaceAfter=2),
        "small": ParagraphStyle("Small", parent=sheet["Normal"], fontSize=8.5, leading=12,
                                textColor=h(MUTED), spaceBefore=2),
        "big_value": ParagraphStyle("BigValue", parent=sheet["Normal"], fontName="Helvetica-Bold",
                                    fontSize=13, leading=17, textColor=h(PRIMARY), spaceBefore=4),
        "cell": ParagraphStyle("Cell", parent=sheet["Normal"], fontSize=8.5, leading=11),
        "cell_right": ParagraphStyle("CellRight", parent=sheet["Normal"], fontSize=8.5,
                                     leading=11, alignment=TA_RIGHT),
        "cell_header": ParagraphStyle("CellHeader", parent=sheet["Normal"],
                                      fontName="Helvetica-Bold", fontSize=8.5, leading=11,
                                      textColor=colors.white),
    }


def cell_style(header_bg, header=True, zebra=True):
    commands = [
        ("GRID", (0, 0), (-1, -1), 0.5, colors.HexColor(LINE)),
        ("VALIGN", (0, 0), (-1, -1), "MIDDLE"),
        ("LEFTPADDING", (0, 0), (-1, -1), 6),
        ("RIGHTPADDING", (0, 0), (-1, -1), 6),
        ("TOPPADDING", (0, 0), (-1, -1), 4),
        ("BOTTOMPADDING", (0, 0), (-1, -1), 4),
    ]
    if header:
        commands.insert(0, ("BACKGROUND", (0, 0), (-1, 0), colors.HexColor(header_bg)))
        if zebra:
            commands.append(("ROWBACKGROUNDS", (0, 1), (-1, -1),
                             [colors.white, colors.HexColor(ZEBRA)]))
    return TableStyle(commands)


def side_by_side(left, right, width):
    t = Table([[left, "", right]], colWidths=[0.64 * width, 0.04 * width, 0.32 * width])
    t.setStyle(TableStyle([("VALIGN", (0, 0), (-1, -1), "TOP")] +
                          [(p, (0, 0), (-1, -1), 0) for p in
                           ("LEFTPADDING", "RIGHTPADDING", "TOPPADDING", "BOTTOMPADDING")]))
    return t


def footer(canvas, doc):
    canvas.saveState()
    width = doc.pagesize[0]
    canvas.setStrokeColor(colors.HexColor(LINE))
    canvas.setLineWidth(0.5)
    canvas.line(doc.leftMargin, 1.1 * cm, width - doc.rightMargin, 1.1 * cm)
    canvas.setFont("Helvetica", 8)
    canvas.setFillColor(colors.HexColor(MUTED))
    canvas.drawString(doc.leftMargin, 0.8 * cm, "Tralvo · Laporan Analisis SWOT")
    canvas.drawRightString(width - doc.rightMargin, 0.8 * cm, f"Halaman {doc.page}")
    canvas.restoreState()


class Report:
    """The large project: factors, the experts' assessments, strategies, and
    its result (relative weights normalised per group, arithmetic means)."""

    def __init__(self, factor_count=500, experts=3, strategies=40):
        self.name = "Proyek besar"
        self.description = "Lima ratus faktor dan empat puluh strategi."
        self.factors = [(f"f{i:04}", CATEGORIES[i % 4][0],
                         f"Faktor nomor {i} dengan nama yang cukup panjang & <jelas>")
                        for i in range(factor_count)]
        self.experts = experts
        self.strategies = {c: [] for c in CELLS}
        for s in range(strategies):
            self.strategies[CELLS[s % 4]].append(
                f"Strategi {s + 1}: memperkuat kemitraan dengan pemasok lokal agar biaya bahan "
                "baku tetap terkendali sambil memperluas penjualan daring ke kota-kota sekitar.")
        self.scores = []
        totals = {c: 0.0 for c, _ in CATEGORIES}
        weights = [[1 + (i + e) % 4 for i in range(factor_count)] for e in range(experts)]
        ratings = [[1 + (i * e) % 4 for i in range(factor_count)] for e in range(experts)]
        for e in range(experts):
            for internal in (True, False):
                group = [i for i, f in enumerate(self.factors) if (f[1] in "SW") == internal]
                total = sum(weights[e][i] for i in group)
                for i in group:
                    weights[e][i] /= total
        for i, (_, category, _) in enumerate(self.factors):
            w = sum(weights[e][i] for e in range(experts)) / experts
            r = sum(ratings[e][i] for e in range(experts)) / experts
            self.scores.append((i, w, r, w * r))
            totals[category] += w * r
        self.s, self.w, self.o, self.t = totals["S"], totals["W"], totals["O"], totals["T"]
        self.x, self.y = self.s - self.w, self.o - self.t


def quadrant_drawing(r):
    d = Drawing(260, 260)
    cells = {"SO": (130, 130, 260, 260), "ST": (130, 0, 260, 130),
             "WO": (0, 130, 130, 260), "WT": (0, 0, 130, 130)}
    for cell in ("SO", "ST", "WO", "WT"):
        left, bottom, right, top = cells[cell]
        d.add(Rect(left, bottom, right - left, top - bottom,
                   fillColor=colors.HexColor(CELL_COLORS[cell]), strokeColor=None))
        cx, cy = (left + right) / 2, (bottom + top) / 2
        d.add(String(cx, cy + 6, cell, fontName="Helvetica-Bold", fontSize=13,
                     fillColor=colors.white, textAnchor="middle"))
        d.add(String(cx, cy - 10, CELL_SHORT[cell], fontSize=8, fillColor=colors.white,
                     textAnchor="middle"))
    d.add(Line(0, 0, 0, 260, strokeColor=colors.white, strokeWidth=1))
    d.add(Line(0, 0, 260, 0, strokeColor=colors.white, strokeWidth=1))
    for line in ((130, 0, 130, 260), (0, 130, 260, 130)):
        d.add(Line(*line, strokeColor=colors.HexColor(TEXT), strokeWidth=0.7,
                   strokeDashArray=[3, 3]))
    scale = max(abs(r.x), abs(r.y), 0.5) * 1.2
    px, py = 130.0 + (r.x / scale) * 111.8, 130.0 + (r.y / scale) * 111.8
    d.add(Circle(px, py, 6, fillColor=colors.HexColor("#111827"), strokeColor=colors.white,
                 strokeWidth=1.5))
    d.add(String(px, py + 10, "Posisi", fontName="Helvetica-Bold", fontSize=8,
                 fillColor=colors.HexColor("#111827"), textAnchor="middle"))
    return d


def story(r, st, width):
    now = datetime.now()
    created = f"{now.day} {BULAN[now.month - 1]} {now.year}, {now:%H:%M}"
    items = [
        Paragraph(esc(r.name), st["title"]),
        Paragraph("Laporan Analisis SWOT Kuantitatif · IFAS / EFAS", st["subtitle"]),
        Paragraph(f"Dibuat: {created} &nbsp;·&nbsp; Faktor: {len(r.factors)} &nbsp;·&nbsp; "
                  f"Ahli: {r.experts} &nbsp;·&nbsp; Skala: {esc('1–4 (baku IFAS/EFAS)')}",
                  st["meta"]),
        Spacer(1, 4), Paragraph(esc(r.description), st["body"]), Spacer(1, 10),
    ]
    rows = [("Kategori", "Total Skor"), ("Kekuatan (ΣS)", num(r.s)),
            ("Kelemahan (ΣW)", num(r.w)), ("Peluang (ΣO)", num(r.o)), ("Ancaman (ΣT)", num(r.t)),
            ("IFAS (ΣS + ΣW)", num(r.s + r.w)), ("EFAS (ΣO + ΣT)", num(r.o + r.t)),
            ("X (ΣS − ΣW)", signed(r.x)), ("Y (ΣO − ΣT)", signed(r.y))]
    totals = Table([[Paragraph(a, st["cell_header" if i == 0 else "cell"]),
                     Paragraph(b, st["cell_header" if i == 0 else "cell"])]
                    for i, (a, b) in enumerate(rows)], colWidths=[0.42 * width, 0.22 * width])
    totals.setStyle(cell_style(PRIMARY))
    box = Table([[Paragraph("Posisi Strategi", st["cell_header"])],
                 [Paragraph("Agresif (SO)", st["big_value"])],
                 [Paragraph("Rekomendasi utama: SO", st["cell"])],
                 [Paragraph("Gunakan kekuatan untuk merebut peluang yang ada.", st["small"])]],
                colWidths=[0.32 * width])
    box.setStyle(cell_style(ACCENT))
    items += [Paragraph("Ringkasan Hasil", st["heading"]), side_by_side(totals, box, width),
              Spacer(1, 8)]

    drawing = quadrant_drawing(r)
    wrapper = Table([[drawing]], colWidths=[drawing.width])
    wrapper.setStyle(TableStyle([("ALIGN", (0, 0), (-1, -1), "CENTER")]))
    items += [Paragraph("Peta Kuadran", st["heading"]), wrapper,
              Paragraph(f"Posisi (X, Y) = ({signed(r.x)}, {signed(r.y)}) · Kuadran I — "
                        "Agresif (SO)", st["meta"]),
              Paragraph("Sumbu X = ΣS − ΣW (internal), sumbu Y = ΣO − ΣT (eksternal). Titik "
                        "menandai posisi proyek pada bidang tersebut.", st["small"])]

    header = [Paragraph(h, st["cell_header"])
              for h in ("Kode", "Kategori", "Faktor", "Bobot", "Rating", "Skor")]
    labels = dict(CATEGORIES)
    score_rows = [header]
    for i, w, rating, score in r.scores:
        _, category, name = r.factors[i]
        score_rows.append([Paragraph(esc(category), st["cell"]),
                           Paragraph(esc(labels[category]), st["cell"]),
                           Paragraph(esc(name), st["cell"]),
                           Paragraph(num(w), st["cell_right"]),
                           Paragraph(num(rating), st["cell_right"]),
                           Paragraph(num(score), st["cell_right"])])
    scores = Table(score_rows, colWidths=[width * f for f in (0.07, 0.16, 0.45, 0.11, 0.11, 0.10)],
                   repeatRows=1)
    scores.setStyle(cell_style(PRIMARY))
    items += [Paragraph("Skor Tiap Faktor", st["heading"]), scores, Spacer(1, 8)]

    items.append(Paragraph("Rumusan Strategi", st["heading"]))
    for cell in CELLS:
        bar = Table([[Paragraph(esc(CELL_LABELS[cell]), st["cell_header"])]], colWidths=[width])
        bar.setStyle(cell_style(CELL_COLORS[cell], zebra=False))
        items.append(bar)
        texts = r.strategies[cell]
        if texts:
            listed = Table([[Paragraph(f"{n}. {esc(t)}", st["body"])]
                            for n, t in enumerate(texts, 1)], colWidths=[width])
            listed.setStyle(cell_style(PRIMARY, header=False))
            items.append(listed)
        else:
            items.append(Paragraph("Belum ada strategi yang dirumuskan.", st["small"]))
        items.append(Spacer(1, 6))
    items.append(Spacer(1, 4))
    return items


def render(r, target):
    doc = SimpleDocTemplate(target, pagesize=A4, leftMargin=1.6 * cm, rightMargin=1.6 * cm,
                            topMargin=1.6 * cm, bottomMargin=1.6 * cm,
                            title="Laporan SWOT — " + r.name, author="Tralvo")
    doc.build(story(r, styles(), doc.width), onFirstPage=footer, onLaterPages=footer)
    return doc.page


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 7
    r = Report()
    pages = render(r, io.BytesIO())
    with tempfile.TemporaryDirectory(prefix="tralvo-pdf-peer-") as folder:
        out = os.path.join(folder, "laporan.pdf")
        print(f"render large report ({pages} pages) in memory: "
              f"{median_ms(lambda: render(r, io.BytesIO()), runs):.1f} ms")
        print(f"export large report to a file: "
              f"{median_ms(lambda: render(r, out), runs):.1f} ms")


if __name__ == "__main__":
    main()
