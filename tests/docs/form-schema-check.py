#!/usr/bin/env python3
"""Checks docs/form.schema.json with Debian's python3-jsonschema: the schema itself is valid
draft 2020-12, the program's stored definitions and every example follow it, and definitions
with the faults an editor should point out do not.

    form-schema-check.py SCHEMA DEFINITION...

Exits with 77 (a skipped test for CTest) when the jsonschema module is missing."""
import json
import sys

try:
    import jsonschema
except ImportError:
    print("SKIP: the Python module jsonschema is missing (Debian package python3-jsonschema)")
    sys.exit(77)

# Each breaks the schema in one place an editor should show.
BROKEN = {
    "misspelt member": {"class": "TForm", "childen": []},
    "unknown class": {"class": "TForm", "children": [{"class": "TWidget", "name": "Thing1"}]},
    "control without a name": {"class": "TForm", "children": [{"class": "TPanel"}]},
    "unknown setting": {"class": "TForm", "settings": [["Colour", "clRed"]]},
    "setting of another class": {"class": "TForm", "children": [{"class": "TLabel", "name": "Label1", "settings": [["TabOrder", 0]]}]},
    "unknown identifier": {"class": "TForm", "children": [{"class": "TPanel", "name": "Panel1", "settings": [["Align", "alMiddle"]]}]},
    "text for a number": {"class": "TForm", "settings": [["Width", "300"]]},
    "fraction for a number": {"class": "TForm", "settings": [["Width", 300.5]]},
    "identifier for a set": {"class": "TForm", "settings": [["Font.Style", "fsBold"]]},
    "setting not a pair": {"class": "TForm", "settings": [["Width"]]},
}


def main():
    schema_path, definitions = sys.argv[1], sys.argv[2:]
    with open(schema_path, encoding="utf-8") as file:
        schema = json.load(file)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    failures = 0
    for path in definitions:
        with open(path, encoding="utf-8") as file:
            errors = list(validator.iter_errors(json.load(file)))
        for error in errors:
            print(f"FAIL: {path}: at {error.json_path}: {error.message[:300]}")
        failures += bool(errors)
        if not errors:
            print(f"ok: {path}")
    for name, definition in BROKEN.items():
        if validator.is_valid(definition):
            print(f"FAIL: the schema accepts a definition with this fault: {name}: {json.dumps(definition)}")
            failures += 1
        else:
            print(f"ok: refused: {name}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
