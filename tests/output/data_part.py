#!/usr/bin/env python3
"""Reads a mailed form as a service desk's program would, and checks its data part.

  data_part.py message FILE.eml SCHEMA.json   the message, with Python's strict e-mail parser
  data_part.py document FILE.json SCHEMA.json  a data document alone

Prints "Defects: n" and each part's type for a message, then "Schema: ok" or the
schema's complaints, then the text part (after "--- text") and the document
(after "--- json").
"""
import json
import sys
from email import message_from_binary_file, policy

import jsonschema


def check(document, schema_file):
    with open(schema_file) as f:
        schema = json.load(f)
    validator = jsonschema.Draft202012Validator(schema, format_checker=jsonschema.FormatChecker())
    errors = sorted(validator.iter_errors(document), key=lambda e: list(e.path))
    if not errors:
        print("Schema: ok")
    for e in errors:
        print("Schema: %s at %s" % (e.message, "/".join(str(p) for p in e.path)))


def main():
    mode, path, schema_file = sys.argv[1:4]
    if mode == "document":
        with open(path, "rb") as f:
            document = json.loads(f.read().decode("utf-8"))
        check(document, schema_file)
        print("--- json")
        print(json.dumps(document, ensure_ascii=False))
        return
    with open(path, "rb") as f:
        message = message_from_binary_file(f, policy=policy.strict)
    defects = len(message.defects)
    print("Type: %s" % message.get_content_type())
    text, document = None, None
    for part in message.walk():
        if part.is_multipart():
            continue
        defects += len(part.defects)
        print("Part: %s %s %s" % (part.get_content_type(), part.get_filename() or "-",
                                  part.get("Content-Transfer-Encoding", "-")))
        if part.get_content_type() == "text/plain" and text is None:
            text = part.get_content()
        elif part.get_content_type() == "application/json":
            document = json.loads(part.get_content().decode("utf-8"))
    print("Defects: %d" % defects)
    if document is not None:
        check(document, schema_file)
    print("--- text")
    sys.stdout.write(text or "")
    print("--- json")
    print(json.dumps(document, ensure_ascii=False) if document is not None else "")


if __name__ == "__main__":
    main()
