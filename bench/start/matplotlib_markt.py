"""The comparison for Kalvo's first diagram: the same built-in market (supply p = 2x, demand
p = 1.5 - 2x) drawn with matplotlib as a 600 x 620 pixel picture with axes, ticks, the axis words
and both lines, written as PNG. Run by messen.sh next to Kalvo's start-up."""
import os
import sys
import tempfile

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402  (the backend is chosen first)
from matplotlib_markt_figur import markt_zeichnen  # noqa: E402

fig = markt_zeichnen(plt)
ziel = os.path.join(tempfile.gettempdir(), f"kalvo_matplotlib_{os.getpid()}.png")
fig.savefig(ziel)
os.remove(ziel)
sys.exit(0)
