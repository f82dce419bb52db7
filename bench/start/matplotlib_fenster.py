"""The comparison for Kalvo's first diagram on the screen: the same built-in market (supply p = 2x,
demand p = 1.5 - 2x) drawn by matplotlib in a window of its own (Qt, through PyQt6), 600 x 620 pixels
with axes, ticks, the axis words and both lines. Like Kalvo's start-up measurement it ends as soon as
the picture has been painted once. Run by messen.sh next to Kalvo's start-up."""
import sys

import matplotlib

matplotlib.use("QtAgg")
import matplotlib.pyplot as plt  # noqa: E402  (the backend is chosen first)
from matplotlib_markt_figur import markt_zeichnen  # noqa: E402
from matplotlib.backends.qt_compat import QtCore, QtWidgets  # noqa: E402


class NachErstemBild(QtCore.QObject):
    """Ends the event loop once the canvas has had its first paint event, as Kalvo's measurement does."""

    fertig = False

    def eventFilter(self, objekt, ereignis):
        if ereignis.type() == QtCore.QEvent.Type.Paint and not self.fertig:
            self.fertig = True
            QtCore.QTimer.singleShot(0, lambda: QtWidgets.QApplication.instance().exit(0))
        return False


# The application first: without a display variable matplotlib would take the offscreen platform for
# a machine without a screen and refuse its Qt backend.
anwendung = QtWidgets.QApplication.instance() or QtWidgets.QApplication(sys.argv)
fig = markt_zeichnen(plt)
beobachter = NachErstemBild()
fig.canvas.installEventFilter(beobachter)
plt.show()
sys.exit(0 if beobachter.fertig else 1)
