// The same R206-shaped table written with pdfmake: 13 cells a row, product headings, a heading
// row repeated on every page, 6-point Liberation Sans (the Arial metric family).
// Usage: node pdfmake_table.js <rows> <rows per product> <output.pdf>
'use strict';
const fs = require('fs');
const PdfPrinter = require('pdfmake');

const [rows, perProduct, output] = [Number(process.argv[2]), Number(process.argv[3]), process.argv[4]];
const fontDir = '/usr/share/fonts/truetype/liberation/';
const printer = new PdfPrinter({
  Arial: {
    normal: fontDir + 'LiberationSans-Regular.ttf',
    bold: fontDir + 'LiberationSans-Bold.ttf',
    italics: fontDir + 'LiberationSans-Italic.ttf',
    bolditalics: fontDir + 'LiberationSans-BoldItalic.ttf',
  },
});

const mm = (value) => value * 72 / 25.4;
const widths = [20.9, 14.54, 16.66, 24.61, 16.13, 15.6, 19.31, 13.48, 12.42, 12.949, 14.54, 18.797].map(mm);
const captions = ['Estabelecimento Produtor', 'Lote', 'Data de Abate', 'Código Rastreabilidade',
  'Data de Desossa', 'Data Produção', 'Data Congelamento', 'Data Validade', 'Nº Peças', 'Nº Volumes',
  'Peso Bruto (Kg)', 'Peso Líquido (Kg)'];
const cell = (text) => ({ text, bold: true, alignment: 'center' });
const pad = (n) => String(n).padStart(2, '0');
const date = (day) => `${pad(1 + day % 28)}/${pad(1 + day % 12)}/2025`;
const number = (value) => value.toLocaleString('pt-BR', { minimumFractionDigits: 3, maximumFractionDigits: 3 });

const body = [captions.map(cell)];
for (let row = 0; row < rows; ++row) {
  if (row % perProduct === 0) {
    body.push([{ text: `Produto ${row / perProduct + 1}: CARNE BOVINA DESOSSADA CONGELADA ${row / perProduct + 1}`,
      colSpan: 12, fillColor: '#d4d4d4', bold: false }, ...Array(11).fill({})]);
  }
  body.push([
    cell('1234'), cell(date(row)), cell(date(row + 1) + ' -'), cell(`BR${100000 + row}`), cell(date(row + 2)),
    cell(date(row + 3)), cell(date(row + 4)), cell(date(row + 5)), cell('NA'), cell(String(1 + row % 40)),
    cell(number(row * 1.25 + 10.5)), cell(number(row * 1.125 + 9.5)),
  ]);
}

const doc = {
  pageSize: { width: mm(210.079), height: mm(297.127) },
  pageMargins: [mm(6.35), mm(48), mm(6.35), mm(13)],
  info: { title: 'Relatório de Embarque Rastreabilidade' },
  defaultStyle: { font: 'Arial', fontSize: 6 },
  header: () => ({ text: 'ANEXO V', bold: true, fontSize: 12, alignment: 'center', margin: [0, mm(6.35), 0, 0] }),
  footer: (page) => ({ text: `Página ${page}`, fontSize: 6, alignment: 'right', margin: [0, 0, mm(6.35), 0] }),
  content: [{ table: { headerRows: 1, widths, body } }],
};

const started = process.hrtime.bigint();
const pdf = printer.createPdfKitDocument(doc);
const stream = fs.createWriteStream(output);
pdf.pipe(stream);
pdf.end();
stream.on('finish', () => {
  const seconds = Number(process.hrtime.bigint() - started) / 1e9;
  process.stdout.write(JSON.stringify({ seconds }) + '\n');
});
