#include "designer/OstrelPlugin.h"

#include "chart/Ostrel.h"

#include <QIcon>
#include <QPixmap>

TOstrelDesignerPlugin::TOstrelDesignerPlugin(QObject* parent) : QObject(parent) {}

QString TOstrelDesignerPlugin::name() const { return QStringLiteral("TOstrel"); }

QString TOstrelDesignerPlugin::group() const { return QStringLiteral("Phase Chart"); }

QString TOstrelDesignerPlugin::toolTip() const { return QStringLiteral("Bar chart of up to 16 bars"); }

QString TOstrelDesignerPlugin::whatsThis() const {
  return QStringLiteral(
      "A self-painting bar chart of up to 16 bars with a value grid, a title, a caption, a legend, a current "
      "bar chosen with the mouse (OnBarDown) and second-series marks. Bars are set from code through Items.");
}

// The header as an installed program includes it (the PhaseChart package puts
// include/phasechart on the include path).
QString TOstrelDesignerPlugin::includeFile() const { return QStringLiteral("chart/Ostrel.h"); }

QIcon TOstrelDesignerPlugin::icon() const {
  return QIcon(QPixmap(QStringLiteral(":/phasechart-designer/phase-viewer.xpm")));
}

bool TOstrelDesignerPlugin::isContainer() const { return false; }

// The chart as constructed: its default properties, twelve empty bars, painted as
// it will be in the program, so the form preview shows what the properties do.
QWidget* TOstrelDesignerPlugin::createWidget(QWidget* parent) { return new TOstrel(parent); }

bool TOstrelDesignerPlugin::isInitialized() const { return initialized_; }

void TOstrelDesignerPlugin::initialize(QDesignerFormEditorInterface*) { initialized_ = true; }

// A new chart on a form: named Ostrel1, at the control's own default size.
QString TOstrelDesignerPlugin::domXml() const {
  return QStringLiteral(
             "<ui language=\"c++\">\n"
             " <widget class=\"TOstrel\" name=\"Ostrel1\">\n"
             "  <property name=\"geometry\">\n"
             "   <rect><x>0</x><y>0</y><width>%1</width><height>%2</height></rect>\n"
             "  </property>\n"
             " </widget>\n"
             "</ui>\n")
      .arg(TOstrel::kDefaultWidth)
      .arg(TOstrel::kDefaultHeight);
}
