#version 140

in vec2 uv;

uniform sampler2D tex;

out vec4 fragmentColor;

void main()
{
    // The atlas's alpha is what cuts the glyphs out; blending lets the ground show around them.
    fragmentColor = texture(tex, uv);
}
