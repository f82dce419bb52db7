"""The market both matplotlib comparisons draw: Kalvo's built-in supply p = 2x and demand p = 1.5 - 2x
in a 600 x 620 pixel figure with axes, ticks and the axis words."""


def markt_zeichnen(plt):
    x_max, p_max = 1.0, 2.5
    fig = plt.figure(figsize=(6.0, 6.2), dpi=100)
    ax = fig.add_subplot()
    ax.set_xlim(0, x_max)
    ax.set_ylim(0, p_max)
    ax.plot([0, x_max], [0, 2 * x_max], color="blue")
    ax.plot([0, 0.75], [1.5, 0], color="red")
    ax.set_xlabel("Menge")
    ax.set_ylabel("Preis")
    return fig
