#!/usr/bin/env python3
"""The data-set JSON Schema agrees with the reader's rules: the committed data sets and
the examples of docs/data-format.md and README.md, of both versions, are valid; one
document per rule, each breaking it once, is not.

    data_schema.py SOURCE_DIR       fails when python3-jsonschema is missing (scripts/packages.sh installs it)
"""
import copy
import json
import re
import sys
from pathlib import Path

try:
    import jsonschema
except ImportError:
    print("python3-jsonschema is not installed (Debian package python3-jsonschema, scripts/packages.sh)",
          file=sys.stderr)
    sys.exit(1)

source = Path(sys.argv[1])
schema = json.loads((source / "docs/phase-composition.schema.json").read_text(encoding="utf-8"))
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)

failures = []
def expect(valid, name, document):
    errors = list(validator.iter_errors(document))
    if bool(errors) == valid:
        failures.append(f"{name}: expected {'valid' if valid else 'invalid'}"
                        + (f", got {errors[0].message}" if errors else ""))

compiled_in = json.loads((source / "data/compiled-in.json").read_text(encoding="utf-8"))
expect(True, "data/compiled-in.json", compiled_in)
doc = (source / "docs/data-format.md").read_text(encoding="utf-8")
example = json.loads(re.search(r"```json\n(.*?)```", doc, re.S).group(1))
expect(True, "docs/data-format.md example", example)
readme = (source / "README.md").read_text(encoding="utf-8")
expect(True, "README.md example", json.loads(re.search(r"```json\n(.*?)```", readme, re.S).group(1)))

def broken(name, change):
    document = copy.deepcopy(example)
    change(document)
    expect(False, name, document)

component = lambda d: d["phases"][0]["components"][1]
broken("other format", lambda d: d.update(format="phase-composition/2"))
broken("format missing", lambda d: d.pop("format"))
broken("unknown key", lambda d: d.update(colour="x"))
broken("unknown key in a component", lambda d: component(d).update(note=1))
broken("title of 101 characters", lambda d: d.update(title="T" * 101))
broken("temperature not whole", lambda d: d.update(referenceTemperature=1000.5))
broken("temperature below -273", lambda d: d.update(referenceTemperature=-274))
broken("no phase", lambda d: d.update(phases=[]))
broken("17 phases", lambda d: d.update(phases=d["phases"] * 8 + d["phases"][:1]))
broken("no component", lambda d: d["phases"][1].update(components=[]))
broken("17 components", lambda d: d["phases"][1].update(components=d["phases"][1]["components"] * 17))
broken("name of 51 characters", lambda d: d["phases"][0].update(name="Ж" * 51))
broken("tab in a name", lambda d: component(d).update(name="Si\tO2"))
broken("unknown colour name", lambda d: component(d).update(color="clPink"))
broken("short hex colour", lambda d: component(d).update(color="#F80"))
broken("negative share", lambda d: component(d).update(mass=-1.5))
broken("share above 100", lambda d: d["phases"][0].update(molRef=100.0001))
broken("share as a string", lambda d: d["phases"][0].update(mol="60"))
broken("massRef missing", lambda d: component(d).pop("massRef"))

edge = copy.deepcopy(example)
edge["phases"][0]["name"] = "Ж" * 49 + "\U0001F9EA"
edge["phases"][0]["mol"] = 0
edge["phases"][0]["color"] = "#abcdef"
edge["referenceTemperature"] = -273
expect(True, "limits that still load", edge)

# Version 2: the series example of the docs and the committed series.
series = json.loads(re.search(r"```json\n(\{\n  \"format\": \"phase-composition/2\".*?)```", doc, re.S).group(1))
expect(True, "docs/data-format.md series example", series)
expect(True, "data/examples/slag.json", json.loads((source / "data/examples/slag.json").read_text(encoding="utf-8")))

def broken_series(name, change):
    document = copy.deepcopy(series)
    change(document)
    expect(False, name, document)

first_phase = lambda d: d["states"][0]["phases"][0]
broken_series("other format", lambda d: d.update(format="phase-composition/3"))
broken_series("version 1 keys in a series", lambda d: d.update(phases=[]))
broken_series("states missing", lambda d: d.pop("states"))
broken_series("no state", lambda d: d.update(states=[]))
broken_series("1001 states", lambda d: d.update(states=d["states"][:1] * 1001))
broken_series("reference missing", lambda d: d.pop("referenceTemperature"))
broken_series("temperature below -273", lambda d: d["states"][0].update(temperature=-273.5))
broken_series("unknown key in a state", lambda d: d["states"][0].update(T=1))
broken_series("phase without a share", lambda d: first_phase(d).pop("mol"))
broken_series("component without a share", lambda d: first_phase(d)["components"][0].pop("mol"))
broken_series("version 1 keys in a phase", lambda d: first_phase(d).update(molRef=1))
broken_series("share above 100", lambda d: first_phase(d).update(mass=101))
broken_series("unknown colour", lambda d: d["colors"]["phases"].update(Liquid="clPink"))
broken_series("unknown key in the colours", lambda d: d["colors"].update(phase={}))
broken_series("17 phases at a temperature", lambda d: d["states"][0].update(phases=d["states"][0]["phases"] * 9))
broken_series("source without a program", lambda d: d.update(source={"version": "1.4.6"}))
broken_series("unknown key in the source", lambda d: d.update(source={"program": "MAGEMin", "db": "ig"}))
with_source = copy.deepcopy(series)
with_source["source"] = {"program": "MAGEMin", "version": "1.4.6", "database": "ig", "title": "basalt cooling"}
expect(True, "a series with its source", with_source)
both = copy.deepcopy(series)
for state in both["states"]:
    for phase in state["phases"]:
        phase["mass"] = 50
both["states"][-1]["temperature"] = 10000
expect(True, "both bases, a temperature at the edge", both)

for failure in failures:
    print(failure, file=sys.stderr)
sys.exit(1 if failures else 0)
