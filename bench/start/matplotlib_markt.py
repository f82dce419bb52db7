"""The comparison for Kalvo's first diagram: the same built-in market (supply p = 2x, demand
p = 1.5 - 2x) drawn with matplotlib as a 600 x 620 pixel picture with axes, ticks, the axis words
and both lines, written as PNG. Run by messen.sh next to Kalvo's start-up."""
import os
import sys
import tempfile

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402  (the backend is chosen first)

x_max, p_max = 1.0, 2.5
fig = plt.figure(figsize=(6.0, 6.2), dpi=100)
ax = fig.add_subplot()
ax.set_xlim(0, x_max)
ax.set_ylim(0, p_max)
ax.plot([0, x_max], [0, 2 * x_max], color="blue")
ax.plot([0, 0.75], [1.5, 0], color="red")
ax.set_xlabel("Menge")
ax.set_ylabel("Preis")
ziel = os.path.join(tempfile.gettempdir(), f"kalvo_matplotlib_{os.getpid()}.png")
fig.savefig(ziel)
os.remove(ziel)
sys.exit(0)
