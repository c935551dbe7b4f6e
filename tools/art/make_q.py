#!/usr/bin/python3
"""One-off helper: writes frames/q.txt, the matrix code of the stare reward.

Needs Debian's python3-qrcode (run with the system python3). After it has run
once, frames/q.txt is the source; compose.py does not need this helper.
"""
import os

import qrcode
import qrcode.constants

TEXT = "TARRO ZEDU: THANK YOU FOR STARING"
VERSION = 2
BORDER = 5
HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    probe = qrcode.QRCode(version=VERSION, border=BORDER,
                          error_correction=qrcode.constants.ERROR_CORRECT_M)
    probe.add_data(TEXT)
    # The library's own penalty choice, then fixed so the grid records it.
    mask = probe.best_mask_pattern()
    qr = qrcode.QRCode(version=VERSION, border=BORDER, mask_pattern=mask,
                       error_correction=qrcode.constants.ERROR_CORRECT_M)
    qr.add_data(TEXT)
    qr.make(fit=False)
    rows = qr.get_matrix()
    size = len(rows)
    assert size == 4 * VERSION + 17 + 2 * BORDER, size
    lines = [
        "frame q",
        "at 177 47",
        "size %d %d" % (size, size),
        "palette qr",
        "# written by make_q.py with python3-qrcode %s" % qrcode_version(),
        "# version %d, error correction M, border %d, mask %d" % (VERSION, BORDER, mask),
        "# text: %s" % TEXT,
    ]
    for row in rows:
        lines.append("".join("x" if cell else "o" for cell in row))
    with open(os.path.join(HERE, "frames", "q.txt"), "w") as out:
        out.write("\n".join(lines) + "\n")


def qrcode_version():
    try:
        from importlib.metadata import version
        return version("qrcode")
    except Exception:
        return "unknown"


if __name__ == "__main__":
    main()
