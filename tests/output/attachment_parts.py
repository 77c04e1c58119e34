#!/usr/bin/env python3
"""Takes a mailed form apart as a service desk's program would.

  attachment_parts.py FILE.eml OUTDIR

Reads the message with Python's strict e-mail parser and prints "Defects: n",
then for each attached file (every part with a file name but form.json) one line
"File: <name> <sha256>" after writing its bytes to OUTDIR/<n>, n counted from 1,
and for each file form.json lists one line "Listed: <name> <size> <sha256>".
"""
import hashlib
import json
import os
import sys
from email import message_from_binary_file, policy


def main():
    path, outdir = sys.argv[1:3]
    with open(path, "rb") as f:
        message = message_from_binary_file(f, policy=policy.strict)
    defects = len(message.defects)
    files, listed = [], []
    for part in message.walk():
        defects += len(part.defects)
        if part.is_multipart():
            continue
        name = part.get_filename()
        if not name:
            continue
        data = part.get_payload(decode=True)
        if name == "form.json" and part.get_content_type() == "application/json":
            for page in json.loads(data.decode("utf-8"))["pages"]:
                for field in page["fields"]:
                    if field["type"] == "files":
                        listed += [(f["name"], f["size"], f["sha256"]) for f in field["value"]]
            continue
        files.append((name, data))
    print("Defects: %d" % defects)
    for n, (name, data) in enumerate(files, 1):
        with open(os.path.join(outdir, str(n)), "wb") as f:
            f.write(data)
        print("File: %s %s" % (name, hashlib.sha256(data).hexdigest()))
    for name, size, sha in listed:
        print("Listed: %s %d %s" % (name, size, sha))


if __name__ == "__main__":
    main()
