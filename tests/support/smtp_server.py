"""smtp_server.py FOLDER: receives mail on a free loopback port, which it writes to FOLDER/port.

The last mail is left in FOLDER, taken apart: recipients, headers, body, and its files in attachments/.
"""
import asyncio
import email
import email.policy
import sys
from pathlib import Path

from aiosmtpd.smtp import SMTP

folder = Path(sys.argv[1])


class Handler:
    async def handle_DATA(self, server, session, envelope):
        message = email.message_from_bytes(envelope.content, policy=email.policy.default)
        (folder / "recipients").write_text(" ".join(envelope.rcpt_tos))
        (folder / "headers").write_text("".join(f"{name}: {value}\n" for name, value in message.items()), "utf-8")
        (folder / "body").write_bytes(message.get_body().get_content().encode())
        for part in message.iter_attachments():
            (folder / "attachments" / part.get_filename()).write_bytes(part.get_payload(decode=True))
        return "250 OK"


async def serve():
    (folder / "attachments").mkdir()
    loop = asyncio.get_running_loop()
    server = await loop.create_server(lambda: SMTP(Handler(), hostname="localhost"), "127.0.0.1", 0)
    (folder / "port.new").write_text(str(server.sockets[0].getsockname()[1]))
    (folder / "port.new").rename(folder / "port")
    await server.serve_forever()


asyncio.run(serve())
