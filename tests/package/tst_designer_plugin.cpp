// The Designer plugin as Qt Designer uses it: the plugin file loaded with QPluginLoader
// (PHASE_DESIGNER_PLUGIN names another file, such as the installed one), the chart made
// through the plugin's interface, its properties written the way the property editor
// writes them (QObject::setProperty by name), and the preview painting what they say.
// The test links no chart code: everything it sees comes out of the plugin.
#include <QPluginLoader>
#include <QWidget>
#include <QXmlStreamReader>
#include <QtTest>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <memory>

class TestDesignerPlugin : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void description();
  void newWidgetOnAForm();
  void propertyThroughSetter_data();
  void propertyThroughSetter();
  void previewPaintsProperties();

 private:
  QPluginLoader loader_;
  QDesignerCustomWidgetInterface* plugin_ = nullptr;
};

void TestDesignerPlugin::initTestCase() {
  const QString path = qEnvironmentVariable("PHASE_DESIGNER_PLUGIN", QStringLiteral(PHASE_DESIGNER_PLUGIN));
  loader_.setFileName(path);
  QVERIFY2(loader_.load(), qPrintable(path + QStringLiteral(": ") + loader_.errorString()));
  plugin_ = qobject_cast<QDesignerCustomWidgetInterface*>(loader_.instance());
  QVERIFY2(plugin_, "the plugin's object is no QDesignerCustomWidgetInterface");
  QCOMPARE(loader_.metaData().value(QStringLiteral("IID")).toString(),
           QStringLiteral("org.qt-project.Qt.QDesignerCustomWidgetInterface"));
}

// What the widget box shows and what uic writes into a form's code.
void TestDesignerPlugin::description() {
  QCOMPARE(plugin_->name(), QStringLiteral("TOstrel"));
  QCOMPARE(plugin_->group(), QStringLiteral("Phase Chart"));
  QCOMPARE(plugin_->includeFile(), QStringLiteral("chart/Ostrel.h"));
  QVERIFY(!plugin_->isContainer());
  QVERIFY(!plugin_->icon().isNull());
  QVERIFY(!plugin_->toolTip().isEmpty());
}

// The XML Designer drops on a form: one TOstrel named Ostrel1 at the control's size.
void TestDesignerPlugin::newWidgetOnAForm() {
  QXmlStreamReader xml(plugin_->domXml());
  QString widgetClass, widgetName;
  QStringList geometry;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    if (xml.name() == QLatin1String("widget")) {
      widgetClass = xml.attributes().value(QLatin1String("class")).toString();
      widgetName = xml.attributes().value(QLatin1String("name")).toString();
    } else if (QStringList{QStringLiteral("width"), QStringLiteral("height")}.contains(xml.name().toString())) {
      geometry << xml.readElementText();
    }
  }
  QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
  QCOMPARE(widgetClass, plugin_->name());
  QCOMPARE(widgetName, QStringLiteral("Ostrel1"));
  QCOMPARE(geometry, (QStringList{QStringLiteral("385"), QStringLiteral("260")}));

  QWidget form;
  QWidget* chart = plugin_->createWidget(&form);
  QVERIFY(chart);
  QCOMPARE(chart->parentWidget(), &form);
  QCOMPARE(chart->metaObject()->className(), "TOstrel");
  QCOMPARE(chart->size(), QSize(385, 260));
}

// Every row is a value the chart's own setter changes or clamps on the way in: a value
// that reads back as written would not show that the setter ran.
void TestDesignerPlugin::propertyThroughSetter_data() {
  QTest::addColumn<QByteArray>("property");
  QTest::addColumn<QVariant>("written");
  QTest::addColumn<QVariant>("read");
  QTest::newRow("Title, any text") << QByteArray("Title") << QVariant(QStringLiteral("Melt at 1450 C"))
                                   << QVariant(QStringLiteral("Melt at 1450 C"));
  QTest::newRow("Bars clamped to the 16 records") << QByteArray("Bars") << QVariant::fromValue<uchar>(40)
                                                 << QVariant::fromValue<uchar>(16);
  QTest::newRow("ValueMask clamped to 8 decimals") << QByteArray("ValueMask") << QVariant(12) << QVariant(8);
  QTest::newRow("Legend off") << QByteArray("Legend") << QVariant(false) << QVariant(false);
  QTest::newRow("UpperLimit as a float") << QByteArray("UpperLimit") << QVariant(0.1) << QVariant(0.1f);
}

void TestDesignerPlugin::propertyThroughSetter() {
  QFETCH(QByteArray, property);
  QFETCH(QVariant, written);
  QFETCH(QVariant, read);
  std::unique_ptr<QWidget> chart(plugin_->createWidget(nullptr));
  QVERIFY(chart->metaObject()->indexOfProperty(property.constData()) >= 0);
  QVERIFY(chart->setProperty(property.constData(), written));
  QCOMPARE(chart->property(property.constData()), read);
}

// The preview is the chart itself: shown, it paints, and a colour set through the
// property sheet reaches the picture (the part of every default bar above its value
// shows EmptyBarColor).
void TestDesignerPlugin::previewPaintsProperties() {
  std::unique_ptr<QWidget> chart(plugin_->createWidget(nullptr));
  chart->show();
  QVERIFY(QTest::qWaitForWindowExposed(chart.get()));
  const auto count = [&chart](QRgb colour) {
    const QImage picture = chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) n += (picture.pixel(x, y) | 0xFF000000u) == colour;
    return n;
  };
  const QRgb red = qRgb(0xFF, 0, 0);
  QCOMPARE(count(red), 0);
  QVERIFY(chart->setProperty("EmptyBarColor", QVariant::fromValue<quint32>(0x000000FF)));  // 0x00BBGGRR
  QTRY_VERIFY2(count(red) > 200, "the empty bars are not red after EmptyBarColor was set");
}

QTEST_MAIN(TestDesignerPlugin)
#include "tst_designer_plugin.moc"
