// Planted for the layering test: never compiled. rule core-to-widgets

#include <QWidget>
