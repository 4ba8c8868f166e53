#pragma once

#include <QString>

class QFileSystemModel;
class QSize;
class QLineEdit;
class QTreeView;
class QWidget;

namespace kerfa {

// The folder tree `verzeichnis` of the import windows over a model of all folders from the root
// (removable media appear as folders, so there is no drive list); only the name column shows.
// The model is a child of the tree's parent window. The tree is wide enough for a folder name of
// 26 characters five levels below the root, and its column grows with the names shown (the tree
// scrolls sideways for longer ones).
QTreeView *ordnerbaum(QWidget *parent, QFileSystemModel **modell);

// Opens the tree at a folder: the folder and every folder above it expanded, the folder current
// and selected, and scrolled into view. The folders load in the background, which moves the rows;
// the tree keeps the folder in view while they load, until the user scrolls or chooses another.
void ordnerbaumOeffnen(QTreeView *baum, const QString &ordner);

// The read-only field `ordnerpfad` beside the tree that shows the full path of the chosen folder
// (a screen reader reads it as the field's value; the user can select and copy it).
QLineEdit *ordnerpfadfeld(QWidget *parent);
// Shows a folder's path in the field (native separators, the end of a long path in view).
void ordnerpfadZeigen(QLineEdit *feld, const QString &ordner);

// Sizes a window with a folder tree: its size hint, at least mindestens, at most the screen's
// available area (the window can still be made larger by hand).
void groesseSetzen(QWidget *fenster, const QSize &mindestens);

} // namespace kerfa
