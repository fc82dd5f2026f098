#version 140

in vec2 uv;
in vec3 color;

uniform sampler2D tex;

out vec4 fragmentColor;

void main()
{
    // The tile picture is white where the cell's own colour should show unchanged, so a plain
    // product keeps empty cells white and coloured cells true; its alpha is kept as drawn.
    vec4 texel = texture(tex, uv);
    fragmentColor = vec4(texel.rgb * color, texel.a);
}
