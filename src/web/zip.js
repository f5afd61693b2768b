// Zip archives in the worker: reading the members of a chosen .zip (stored or
// deflated, checked against their CRC) and writing the converted shapefile
// set as one. The browser's own DecompressionStream and CompressionStream
// do the deflating; nothing is loaded from elsewhere.

const orvalisZip = (() => {
  const crcTable = new Uint32Array(256).map((_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });

  function crc32(crc, bytes) {
    let c = ~crc >>> 0;
    for (let i = 0; i < bytes.length; i++) c = crcTable[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
    return ~c >>> 0;
  }

  async function bytesOf(blob) {
    return new Uint8Array(await blob.arrayBuffer());
  }

  // The members of the archive in `file` (a Blob): name, method, sizes, CRC
  // and where the data starts. Throws Error with the reason.
  async function entries(file) {
    // The end-of-central-directory record is in the last 64 KiB + 22 bytes.
    const tailStart = Math.max(0, file.size - 65557);
    const tail = await bytesOf(file.slice(tailStart));
    const view = new DataView(tail.buffer);
    let end = -1;
    for (let i = tail.length - 22; i >= 0; i--) {
      if (view.getUint32(i, true) === 0x06054b50) {
        end = i;
        break;
      }
    }
    if (end < 0) throw new Error('not a zip archive');
    const count = view.getUint16(end + 10, true);
    const directorySize = view.getUint32(end + 12, true);
    const directoryOffset = view.getUint32(end + 16, true);
    if (count === 0xffff || directoryOffset === 0xffffffff) throw new Error('zip64 archives are not read');
    if (directoryOffset + directorySize > file.size) throw new Error('the central directory lies past the end');
    const directory = await bytesOf(file.slice(directoryOffset, directoryOffset + directorySize));
    const dir = new DataView(directory.buffer);
    const found = [];
    let at = 0;
    for (let n = 0; n < count; n++) {
      if (at + 46 > directory.length || dir.getUint32(at, true) !== 0x02014b50)
        throw new Error('damaged central directory');
      const flags = dir.getUint16(at + 8, true);
      const method = dir.getUint16(at + 10, true);
      const crc = dir.getUint32(at + 16, true);
      const compressedSize = dir.getUint32(at + 20, true);
      const size = dir.getUint32(at + 24, true);
      const nameLength = dir.getUint16(at + 28, true);
      const extraLength = dir.getUint16(at + 30, true);
      const commentLength = dir.getUint16(at + 32, true);
      const localOffset = dir.getUint32(at + 42, true);
      if (at + 46 + nameLength > directory.length) throw new Error('damaged central directory');
      const nameBytes = directory.subarray(at + 46, at + 46 + nameLength);
      const name = new TextDecoder(flags & 0x800 ? 'utf-8' : 'latin1').decode(nameBytes);
      found.push({ name, method, flags, crc, compressedSize, size, localOffset });
      at += 46 + nameLength + extraLength + commentLength;
    }
    return found;
  }

  // Streams a member's bytes to `write(chunk)`, checking its size and CRC.
  async function extract(file, entry, write) {
    if (entry.flags & 1) throw new Error(`${entry.name}: encrypted`);
    if (entry.method !== 0 && entry.method !== 8) throw new Error(`${entry.name}: compression method ${entry.method}`);
    const local = new DataView((await bytesOf(file.slice(entry.localOffset, entry.localOffset + 30))).buffer);
    if (local.byteLength < 30 || local.getUint32(0, true) !== 0x04034b50) throw new Error(`${entry.name}: damaged`);
    const dataStart = entry.localOffset + 30 + local.getUint16(26, true) + local.getUint16(28, true);
    if (dataStart + entry.compressedSize > file.size) throw new Error(`${entry.name}: cut short`);
    let stream = file.slice(dataStart, dataStart + entry.compressedSize).stream();
    if (entry.method === 8) stream = stream.pipeThrough(new DecompressionStream('deflate-raw'));
    const reader = stream.getReader();
    let crc = 0;
    let size = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      crc = crc32(crc, value);
      size += value.length;
      write(value);
    }
    if (size !== entry.size || crc !== entry.crc) throw new Error(`${entry.name}: damaged (CRC)`);
  }

  // A zip archive of the given files ({name, bytes}), deflated.
  async function write(files) {
    const parts = [];
    const central = [];
    let offset = 0;
    const now = new Date();
    const time = (now.getHours() << 11) | (now.getMinutes() << 5) | (now.getSeconds() >> 1);
    const date = ((now.getFullYear() - 1980) << 9) | ((now.getMonth() + 1) << 5) | now.getDate();
    for (const file of files) {
      const name = new TextEncoder().encode(file.name);
      const crc = crc32(0, file.bytes);
      const compressed = await bytesOf(
        await new Response(new Blob([file.bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'))).blob());
      if (file.bytes.length >= 0xffffffff || offset >= 0xffffffff) throw new Error('the result is too large for a zip');
      const header = (signature, extra) => {
        const bytes = new Uint8Array(extra + name.length);
        const view = new DataView(bytes.buffer);
        view.setUint32(0, signature, true);
        return { bytes, view };
      };
      const local = header(0x04034b50, 30);
      const fields = (view, at) => {
        view.setUint16(at, 20, true);  // version needed: deflate
        view.setUint16(at + 2, 0x800, true);  // UTF-8 names
        view.setUint16(at + 4, 8, true);
        view.setUint16(at + 6, time, true);
        view.setUint16(at + 8, date, true);
        view.setUint32(at + 10, crc, true);
        view.setUint32(at + 14, compressed.length, true);
        view.setUint32(at + 18, file.bytes.length, true);
        view.setUint16(at + 22, name.length, true);
      };
      fields(local.view, 4);
      local.bytes.set(name, 30);
      const entry = header(0x02014b50, 46);
      entry.view.setUint16(4, 20, true);  // made by: version 2.0
      fields(entry.view, 6);
      entry.view.setUint32(42, offset, true);
      entry.bytes.set(name, 46);
      parts.push(local.bytes, compressed);
      central.push(entry.bytes);
      offset += local.bytes.length + compressed.length;
    }
    const directorySize = central.reduce((sum, bytes) => sum + bytes.length, 0);
    const end = new Uint8Array(22);
    const view = new DataView(end.buffer);
    view.setUint32(0, 0x06054b50, true);
    view.setUint16(8, files.length, true);
    view.setUint16(10, files.length, true);
    view.setUint32(12, directorySize, true);
    view.setUint32(16, offset, true);
    return new Blob([...parts, ...central, end], { type: 'application/zip' });
  }

  return { entries, extract, write };
})();
