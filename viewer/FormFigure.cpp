// The main window's figure: its two charts, upper over lower as the window stacks them,
// and what they show, read from the form as it stands.
#include "chart/Ostrel.h"
#include <QFileInfo>
#include "viewer/FigureExport.h"
#include "viewer/SeriesView.h"
#include "viewer/Unit1.h"

namespace {

QString Celsius(double temperature) { return TemperatureText(temperature) + QStringLiteral(" °C"); }

}  // namespace

TFigure FormFigure(TForm1& form, const TDataSource& source) {
  const TShownSeries& data = form.Data();
  TFigureInfo info;
  info.Title = form.Ostrel1->Title();
  info.Unit = form.Ostrel1->Caption();
  // A single data set names no shown temperature of its own (its title may).
  if (data.IsSeries()) info.Temperature = Celsius(data.ShownTemperature());
  if (form.CheckBox3->Checked()) {
    if (data.Comparing())
      info.Reference = (data.ComparisonPath().isEmpty() ? QString() : QFileInfo(data.ComparisonPath()).fileName() +
                                                                          QStringLiteral(", ")) +
                       Celsius(data.ComparedTemperature());
    else
      info.Reference = data.IsSeries() ? Celsius(data.ReferenceTemperature())
                                       : Celsius(form.DataSet().ReferenceTemperature);
  }
  // Where the data came from: the file, and the program that wrote it.
  QStringList origin;
  if (!data.Path().isEmpty()) origin << QFileInfo(data.Path()).fileName();
  if (const QString program = DataSourceText(source); !program.isEmpty()) origin << program;
  info.Source = origin.join(QStringLiteral(" — "));
  // The program and its version, as the window names them.
  info.Creator = form.windowTitle();
  // A series' overview, shown below the bar charts, is part of the figure too.
  QList<TGraphicControl*> controls{form.Ostrel1, form.Ostrel2};
  if (!form.OverviewPanel->isHidden()) controls << form.Overview1;
  return FigureOf(&form, controls, info);
}
